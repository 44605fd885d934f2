// The game options front end on the null backend: one unlock-list frame
// (the run step with its line, and the draw of 35 icons, the new markers,
// the cursor object and the three texts) and one game-options frame (the
// run step and the draw of fourteen rows with the arrows).

#include "bench/screen_frame_side.h"
#include "game/core/app_state.h"
#include "game/draw/draw_layers.h"
#include "game/settings/settings_block.h"
#include "game/ui/game_options_composite.h"
#include "game/ui/image_constants_game_options.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

namespace korvend::ui {
namespace {

struct TitleLoaded {
  TitleLoaded() { LoadTitleImage(); }
};

struct GameOptionsBench : TitleLoaded {
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;

  GameOptionsBench() {
    PrepareFrontEndScreenFrame(banks);
    InstallDemoFrontEndTexts();
    settings::ResetAllSettings();
    *core::gActivePadIndex = 0;
    core::gAppState->signed_in_mask = 0x1u;
    // Half the items unlocked and some of them new, so both icons and the
    // markers are drawn.
    settings::GetGameOptions()->unlocked_low = 0x55555555u;
    settings::GetGameOptions()->seen_bits[0] = 0x00FF00FFu;
    ConstructGameOptionsComposite();
  }

  static bool Open(uint32_t screen, uint32_t name, UiPanelPtr panel) {
    core::StartService(screen, name);
    for (int i = 0; i < 40 && UiPanelIsOpen(panel) == 0u; ++i) core::UpdateServices();
    return UiPanelIsOpen(panel) != 0u;
  }
};

void BM_UnlockListFrame(benchmark::State& bench) {
  GameOptionsBench setup;
  const UnlockListPtr list = CompositeList(GameOptionsCompositePtr(gGameOptionsComposite.address()));
  if (!GameOptionsBench::Open(list.address(), kUnlockListName.address(), UnlockListGrid(list))) {
    bench.SkipWithError("the list did not open");
  }
  list->screen.vertical_cursor = 3;
  list->screen.horizontal_cursor = 2;  // item 23: a counter against its target
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    benchmark::DoNotOptimize(UnlockListScreenRun(list));
    UnlockListScreenDraw(list);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_UnlockListFrame)->Unit(benchmark::kMicrosecond);

void BM_GameOptionsFrame(benchmark::State& bench) {
  GameOptionsBench setup;
  const GameOptionsScreenPtr screen = CompositeOptions(GameOptionsCompositePtr(gGameOptionsComposite.address()));
  if (!GameOptionsBench::Open(screen.address(), kGameOptionsScreenName.address(), GameOptionsList(screen))) {
    bench.SkipWithError("the game options did not open");
  }
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    benchmark::DoNotOptimize(GameOptionsScreenRun(screen));
    GameOptionsScreenDraw(screen);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_GameOptionsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::ui
