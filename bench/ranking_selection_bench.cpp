// The ranking screen and the entry selection on the null backend: a
// ranking-screen frame with a page of ten rows of four columns read from a
// scripted board, and one call of the entry input.

#include "bench/screen_frame_side.h"
#include "game/draw/draw_layers.h"
#include "game/services/online/online_operation_service.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/ranking_screen.h"
#include "game/ui/ranking_service.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/scripted_board.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::ui {
namespace {

// Times one frame of the ranking screen and one call of the entry input, both on the front end
// that RankingBench sets up. The screen is started as a service and updated until its page of rows
// is there, and only then are its run and draw timed together. The entry input works on a global
// menu record that is cleared once and then keeps its state from call to call.
struct TitleLoaded {
  TitleLoaded() { LoadTitleImage(); }
};

// The image load is in a base class because bases are constructed before members: the thread
// context and the scene banks need the title image in place.
struct RankingBench : TitleLoaded {
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;

  RankingBench() {
    PrepareFrontEndScreenFrame(banks);
    InstallDemoFrontEndTexts();
    // The service is a global in guest memory, so whatever an earlier benchmark left in it is
    // cleared before it is constructed again.
    std::memset(GuestRecord<uint8_t>(gRankingService.address()), 0, sizeof(RankingService));
    ConstructRankingService();
    services::ConstructOnlineOperationService();
  }
};

void BM_RankingScreenFrame(benchmark::State& bench) {
  RankingBench setup;
  korvend::test::ScriptBoard(45, 37, 11);
  // The screen is embedded in the ranking service, so its address is the service's plus the
  // member's offset.
  const RankingScreenPtr screen(gRankingService.address() + offsetof(RankingService, screen));
  core::StartService(screen.address(), kRankingScreenName.address());
  for (int i = 0; i < 30; ++i) core::UpdateServices();
  // The null test comes first, as rows can be counted only once there are results. After
  // SkipWithError the timed loop does not run.
  if (RankingResults(screen) == 0u || RankingRowCount(RankingResults(screen)) < kRankingPageRows) {
    bench.SkipWithError("the ranking screen shows no page of rows");
  }
  for (auto _ : bench) {
    // Without the reset, every frame's draws would pile up in the layers.
    draw::ResetDrawLayers();
    benchmark::DoNotOptimize(RankingScreenRun(screen));
    RankingScreenDraw(screen);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_RankingScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuEntryInput(benchmark::State& bench) {
  RankingBench setup;
  std::memset(static_cast<void*>(gMenuResult.get()), 0, sizeof(MenuResultRecord));
  const MenuResultPtr record(gMenuResult.address());
  record->primary = 7;
  for (auto _ : bench) {
    MenuEntryInput(record);
    benchmark::DoNotOptimize(record->state.get());
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_MenuEntryInput)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::ui
