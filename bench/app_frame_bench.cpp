// The application's idle frame: the pump (no notification waiting, no input,
// 16 running services, no game tasks) and the frame's begin and update with
// the game's draw handler installed. The frame's end, which waits for the
// vertical blank, is left out: it measures the display, not the title.

#include "bench/idle_services.h"
#include "game/core/game_app.h"
#include "game/memory/memory_api.h"
#include "game/flow/game_frame_handlers.h"
#include "game/services/platform_services.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <benchmark/benchmark.h>

namespace korvend::core {
namespace {

void BM_IdleAppFrame(benchmark::State& bench) {
  InstallIdleServiceFunctions();
  GuestThreadContext thread;
  static const bool platform_started = [] {
    services::StartPlatformServices();  // the notification listener and the clock
    return true;
  }();
  benchmark::DoNotOptimize(platform_started);
  IdleServices services(16);
  uint32_t app_address = OperatorNew(sizeof(GameApp));
  GuestPtr<GameApp> app(app_address);
  ConstructGameApp(app, 0, GuestPtr<GuestPtr<char>>(0));
  // No loop handler: the game's update is where the frame waits for the blank.
  SetAppLoopHandler(0);
  SetAppFrameHandler(GuestAddressOf<&flow::GameDrawFrame>());
  PumpGameApp(app);  // the services through init into the run phase

  for (auto _ : bench) {
    PumpGameApp(app);
    BeginGameAppFrame(app);
    UpdateGameAppFrame(app);
  }

  OperatorDelete(app_address);
  SetAppFrameHandler(0);
}
BENCHMARK(BM_IdleAppFrame)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::core
