// The check the GL backend makes once per frame on every texture it draws
// with: the hash of its guest texels, here of one 1280 x 720 RGBA8 level, the
// size of a resolved frame.

#include "platform/d3d/opengl/gl_guest_bytes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void BM_HashFrameSizedTexels(benchmark::State& bench) {
  std::vector<uint8_t> texels(1280 * 720 * 4);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
  for (auto _ : bench) benchmark::DoNotOptimize(korvend::d3d::opengl::HashBytes(texels));
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * static_cast<int64_t>(texels.size()));
}
BENCHMARK(BM_HashFrameSizedTexels)->Unit(benchmark::kMillisecond);

}  // namespace
