// The service manager's share of an idle frame: UpdateServices, the draw pass
// and the post-draw pass over 16 running services whose steps do nothing.

#include "bench/idle_services.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "generated/default/guest_thread.h"
#include "platform/xapi/performance_counter.h"

#include <benchmark/benchmark.h>

namespace korvend::core {
namespace {

void BM_IdleServiceFrame(benchmark::State& bench) {
  InstallIdleServiceFunctions();
  GuestThreadContext thread;
  // The time base as the platform start-up sets it, so every step and draw is
  // timed as in the running game.
  gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
  IdleServices services(16);
  UpdateServices();  // through init into the run phase

  for (auto _ : bench) {
    UpdateServices();
    DrawServices();
    PostDrawServices();
  }
}
BENCHMARK(BM_IdleServiceFrame);

}  // namespace
}  // namespace korvend::core
