// The figure animation file's check and conversion over a generated 1 MB
// file (goal: within 3x one byte-swap pass over as many bytes, measured
// beside it).

#include "bench/bench_title_heaps.h"
#include "bench/byte_swap_pass.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/memory/memory_api.h"
#include "tools/rig_data_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvend::figures {
namespace {

constexpr uint32_t kAnimations = 32;
constexpr uint32_t kChannelsPerAnimation = 40;
constexpr uint16_t kKeysPerChannel = 100;

// About 1 MB: Hermite keys on 40 channels of 32 animations, half of them
// with 16-bit lists.
const std::vector<uint8_t>& LargeFile() {
  static const std::vector<uint8_t> file = [] {
    std::vector<tools::RigAnimSpec> animations;
    for (uint32_t a = 0; a < kAnimations; ++a) {
      tools::RigAnimSpec spec{"a", 0, kKeysPerChannel, a % 2 == 0, {}};
      for (uint32_t c = 0; c < kChannelsPerAnimation; ++c) {
        tools::RigChannelSpec channel{c / 5, c % 5, false, 0.0f, {}};
        for (uint16_t k = 0; k < kKeysPerChannel; ++k) channel.keys.push_back({k, {0.5f, 0.1f, 0.1f}});
        spec.channels.push_back(channel);
      }
      animations.push_back(spec);
    }
    return tools::BuildRigAnimFile(animations);
  }();
  return file;
}

void BM_RigAnimFileCheckAndConvert(benchmark::State& bench) {
  bench::ReadyTitleAndHeaps();
  const std::vector<uint8_t>& file = LargeFile();
  const auto size = static_cast<uint32_t>(file.size());
  const uint32_t block = core::OperatorNew(size);
  for (auto _ : bench) {
    bench.PauseTiming();
    std::memcpy(GuestRecord<uint8_t>(block), file.data(), size);
    bench.ResumeTiming();
    if (!CheckRigAnimFile(block, size).empty()) std::abort();
    SwapRigAnimFileHeader(block);
    FixupRigAnimFile(block);
  }
  core::OperatorDelete(block);
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * size);
}
BENCHMARK(BM_RigAnimFileCheckAndConvert)->Unit(benchmark::kMicrosecond);

void BM_RigAnimFileByteSwapPass(benchmark::State& bench) {
  RunByteSwapPass(bench, static_cast<uint32_t>(LargeFile().size()));
}
BENCHMARK(BM_RigAnimFileByteSwapPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::figures
