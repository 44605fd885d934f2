// The options front end on the null backend: one settings-screen frame (the
// run step with its two members and arrows, and the draw of nine rows with
// the arrows around the cursor row's value) and one information-page frame
// (page 0: title, subtitles, two wrapped boxes and the page lines).

#include "bench/screen_frame_side.h"
#include "game/core/app_state.h"
#include "game/core/localized_text.h"
#include "game/draw/draw_layers.h"
#include "game/memory/memory_api.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_services.h"
#include "game/ui/options_composite.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/idle_service.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/title_with_functions.h"

#include <benchmark/benchmark.h>

namespace korvend::ui {
namespace {

struct TitleLoaded {
  TitleLoaded() { korvend::test::LoadTitleWith(korvend::test::kIdleServiceFunctions); }
};

struct OptionsBench : TitleLoaded {
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;

  OptionsBench() {
    PrepareFrontEndScreenFrame(banks);
    InstallDemoFrontEndTexts();
    settings::ResetAllSettings();
    *core::gActivePadIndex = 0;
    core::gAppState->signed_in_mask = 0x1u;  // the user row is drawn
    ConstructOptionsComposite();
    // The front end runs (row 8 offered) for as long as the bench does.
    korvend::test::StartIdleService(gFrontEndManager.address(), "FrontEndManager");
  }

  // Starts `screen` and steps the services until `panel` is open.
  static bool Open(uint32_t screen, UiPanelPtr panel) {
    core::StartService(screen, kOptionsSettingsName.address());
    for (int i = 0; i < 40 && UiPanelIsOpen(panel) == 0u; ++i) core::UpdateServices();
    return UiPanelIsOpen(panel) != 0u;
  }
};

void BM_OptionsSettingsFrame(benchmark::State& bench) {
  OptionsBench setup;
  const OptionsSettingsPtr screen = CompositeSettings(OptionsCompositePtr(gOptionsComposite.address()));
  if (!OptionsBench::Open(screen.address(), SettingsPanel(screen))) bench.SkipWithError("the settings did not open");
  screen->screen.vertical_cursor = 1;
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    benchmark::DoNotOptimize(OptionsSettingsRun(screen));
    OptionsSettingsDraw(screen);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_OptionsSettingsFrame)->Unit(benchmark::kMicrosecond);

void BM_OptionsPagesFrame(benchmark::State& bench) {
  OptionsBench setup;
  const OptionsPagesPtr pages = CompositePages(OptionsCompositePtr(gOptionsComposite.address()));
  if (!OptionsBench::Open(pages.address(), PagesPanel(pages))) bench.SkipWithError("the pages did not open");
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    benchmark::DoNotOptimize(OptionsPagesRun(pages));
    OptionsPagesDraw(pages);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_OptionsPagesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::ui
