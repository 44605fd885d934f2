// The pause menu on the null backend: one run step while play goes on and
// nothing pauses (the stage events give control, no pad unplugged, no
// START).

#include "bench/screen_frame_side.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/input_map.h"
#include "game/ui/pause_menu.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::ui {
namespace {

struct TitleLoaded {
  TitleLoaded() { LoadTitleImage(); }
};

struct PauseBench : TitleLoaded {
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;

  PauseBench() {
    PrepareFrontEndScreenFrame(banks);
    std::memset(GuestRecord<uint8_t>(gPauseMenu.address()), 0, sizeof(PauseMenu));
    ConstructPauseMenu();
    stage_events::gStageEventStatus->mode = stage_events::StageEventMode::Running;
    stage_events::gStageEventStatus->flags = stage_events::StageEventFlag::IntroElapsed;
    for (int pad = 0; pad < 2; ++pad) tasks::gInputMap->controllers.controllers[pad].connected = 1;
    tasks::AssignSourcePads(0);
    PauseMenuInit(PauseMenuPtr(gPauseMenu.address()));
  }
};

void BM_PauseMenuIdleStep(benchmark::State& bench) {
  PauseBench setup;
  const PauseMenuPtr menu(gPauseMenu.address());
  for (auto _ : bench) {
    benchmark::DoNotOptimize(PauseMenuRun(menu));
  }
  if (menu->state != kPauseIdle) bench.SkipWithError("the menu paused");
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_PauseMenuIdleStep)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::ui
