// The sound engine's per-frame worker pump with the game's six idle
// threaded workers (set up over a work buffer of the game's size).

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/setup/engine_setup.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kWorkBufferSize = 67763;

void BM_PumpEngineWorkers(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  const uint32_t buffer = xapi::XPhysicalAlloc(kWorkBufferSize, 0, 0, kPhysicalFlags);
  std::memset(GuestRecord<uint8_t>(buffer), 0, kWorkBufferSize);
  if (InitializeEngine(0u, buffer, kWorkBufferSize) != 0) {
    bench.SkipWithError("the engine did not set up");
    return;
  }
  for (auto _ : bench) benchmark::DoNotOptimize(PumpEngineWorkers());
  FinalizeEngine();
  xapi::XPhysicalFree(buffer);
}
BENCHMARK(BM_PumpEngineWorkers);

}  // namespace
}  // namespace korvend::soundengine
