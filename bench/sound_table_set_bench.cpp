// The sound table set over the demo's bank 0: the copy and parse of its
// image from memory, and the release of the loaded set.

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/sounds/table_set.h"
#include "tools/demo_sound_banks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace korvend::soundengine {
namespace {

// Times the load and the release of a table set separately, over one bank image that is prepared
// on first use and shared. Each iteration creates a set in the same 1 MiB heap and releases it
// again, and the step that is not being measured runs with the clock stopped.
constexpr uint32_t kHeapBytes = 1u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;

// Holds guest addresses, because the engine calls take those and not host pointers; the file is
// therefore copied into physical memory first. There is no destructor: the blocks last as long as
// the process.
struct LoadedBank {
  LoadedBank() {
    InstallGuestFunctionTable(LoadTitleImage().functions);
    const std::vector<uint8_t> file = tools::WriteSoundBank(tools::DemoSoundBank(0));
    length = static_cast<uint32_t>(file.size());
    image = xapi::XPhysicalAlloc(length, 0, 0, kPhysicalFlags);
    std::memcpy(GuestRecord<uint8_t>(image), file.data(), file.size());
    heap = CreateEngineHeapInBuffer(xapi::XPhysicalAlloc(kHeapBytes, 0, 0, kPhysicalFlags), kHeapBytes);
    result = xapi::XPhysicalAlloc(8, 0, 0, kPhysicalFlags);
  }
  // Reads the status that the latest engine call left in the shared cell; zero means success.
  int32_t Result() const { return *GuestRecord<be_i32>(result); }

  uint32_t image = 0;
  uint32_t length = 0;
  uint32_t heap = 0;
  uint32_t result = 0;
};

// Built on the first call, which both benchmarks make before their guest thread context, so the
// title image is loaded by then.
LoadedBank& Bank() {
  static LoadedBank bank;
  return bank;
}

void BM_TableSetLoadFromMemoryCopy(benchmark::State& bench) {
  LoadedBank& bank = Bank();
  GuestThreadContext thread;
  for (auto _ : bench) {
    bench.PauseTiming();
    const uint32_t set = CreateSoundTableSet(bank.heap, bank.result);
    bench.ResumeTiming();
    LoadFromMemoryCopy(set, bank.image, bank.length, bank.result);
    bench.PauseTiming();
    // Tested before the release, which is handed the same result cell.
    if (bank.Result() != 0) bench.SkipWithError("the bank does not load");
    ReleaseSoundTableSet(set, bank.result);
    bench.ResumeTiming();
  }
  // One iteration processes the whole image once, hence iterations times its length.
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * bank.length);
}
BENCHMARK(BM_TableSetLoadFromMemoryCopy)->Unit(benchmark::kMicrosecond);

void BM_TableSetRelease(benchmark::State& bench) {
  LoadedBank& bank = Bank();
  GuestThreadContext thread;
  for (auto _ : bench) {
    bench.PauseTiming();
    const uint32_t set = CreateSoundTableSet(bank.heap, bank.result);
    LoadFromMemoryCopy(set, bank.image, bank.length, bank.result);
    if (bank.Result() != 0) bench.SkipWithError("the bank does not load");
    bench.ResumeTiming();
    ReleaseSoundTableSet(set, bank.result);
  }
}
BENCHMARK(BM_TableSetRelease)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
