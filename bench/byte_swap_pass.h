#pragma once
// The yardstick the converters are measured against: one byte-swapping pass
// over as many bytes as the converted file holds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace korvend {

inline void RunByteSwapPass(benchmark::State& bench, uint32_t size) {
  size &= ~3u;
  std::vector<uint32_t> source(size / 4, 0x01020304);
  std::vector<uint32_t> dest(size / 4);
  for (auto _ : bench) {
    for (size_t i = 0; i < source.size(); ++i) dest[i] = __builtin_bswap32(source[i]);
    benchmark::DoNotOptimize(dest.data());
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * size);
}

}  // namespace korvend
