// The top menu on the null backend: one main-menu frame (the manager's
// step, the menu's step and its draw: header image, eight labels, the
// highlight and the new-item marker) and one counter call in the main game.

#include "bench/screen_frame_side.h"
#include "game/app_modes/app_mode_record.h"
#include "game/core/localized_text.h"
#include "game/draw/draw_layers.h"
#include "game/memory/memory_api.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/shared_overlay_object.h"
#include "game/ui/unlock_items.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

namespace korvend::ui {
namespace {

struct TitleLoaded {
  TitleLoaded() { LoadTitleImage(); }
};

struct MenuBench : TitleLoaded {
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;

  MenuBench() {
    PrepareFrontEndScreenFrame(banks);
    InstallDemoFrontEndTexts();
    settings::ResetAllSettings();
  }
};

void BM_FrontEndMainMenuFrame(benchmark::State& bench) {
  MenuBench setup;
  settings::GetGameOptions()->unlocked_low = 1u;  // an unseen item: the marker shows
  ConstructFrontEndManager();
  const FrontEndManagerPtr manager(gFrontEndManager.address());
  const FrontEndMenuScreenPtr menu = ManagerMenu(manager);
  core::StartService(menu.address(), kFrontEndMenuName.address());
  for (int i = 0; i < 30 && UiPanelIsOpen(MenuList(menu)) == 0u; ++i) core::UpdateServices();
  if (UiPanelIsOpen(MenuList(menu)) == 0u) bench.SkipWithError("the menu did not open");
  manager->state = kFrontEndInMenu;
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    benchmark::DoNotOptimize(FrontEndManagerRun(manager));
    benchmark::DoNotOptimize(FrontEndMenuRun(menu));
    FrontEndMenuDraw(menu);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_FrontEndMainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_UnlockCounterCall(benchmark::State& bench) {
  MenuBench setup;
  *gSharedOverlayObject = scene::SceneObjectHandle();
  CreateSharedOverlayObject();
  app_modes::gAppModeRecord->current_mode = 7;
  *gFrontEndMode = 0;
  settings::GetGameOptions()->counters[7] = 20000u;  // every threshold passed and unlocked
  settings::GetGameOptions()->unlocked_low = 0xFFFFFFFFu;
  for (auto _ : bench) CountItemsD();
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_UnlockCounterCall);

}  // namespace
}  // namespace korvend::ui
