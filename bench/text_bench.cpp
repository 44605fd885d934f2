// The checksum of a save-sized block of guest memory, and the bounded
// formatting of a typical on-screen label.

#include "game/data/crc32.h"
#include "game/data/text_format.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace korvend::data {
namespace {

// Times Crc32 and FormatToBuffer on one committed guest page that is filled once and shared by
// both benchmarks. The checksum reads from the front of the page, while the label's format and
// output sit in its last 128 bytes.
constexpr uint32_t kBenchPage = 0x40560000;
constexpr uint32_t kBenchPageSize = 0x10000;

void PrepareGuestBytes() {
  static const bool ready = [] {
    LoadTitleImage();
    vela::GuestMemory::Commit(kBenchPage, kBenchPageSize, "text bench");
    uint8_t* bytes = vela::GuestMemory::HostAddress(kBenchPage);
    // Cut to a byte, the pattern runs 7, 138, 13 and so on, taking all 256 values before it
    // repeats.
    for (uint32_t i = 0; i < kBenchPageSize; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return true;
  }();
  (void)ready;
}

void BM_Crc32(benchmark::State& bench) {
  PrepareGuestBytes();
  int32_t length = static_cast<int32_t>(bench.range(0));
  for (auto _ : bench) benchmark::DoNotOptimize(Crc32(kBenchPage, length));
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * length);
}
BENCHMARK(BM_Crc32)->Arg(16384);

void BM_FormatLabel(benchmark::State& bench) {
  PrepareGuestBytes();
  uint32_t format = kBenchPage + kBenchPageSize - 64;
  // The 29 bytes are 28 characters and the terminator. The label comes to 30 characters, well
  // inside the 64-byte buffer.
  std::memcpy(vela::GuestMemory::HostAddress(format), "STAGE %02d  %8d pts  %5.1f%%", 29);
  uint32_t buffer = format - 64;
  for (auto _ : bench) benchmark::DoNotOptimize(FormatToBuffer(buffer, 64, format, 7, 1234567, 98.6));
}
BENCHMARK(BM_FormatLabel);

}  // namespace
}  // namespace korvend::data
