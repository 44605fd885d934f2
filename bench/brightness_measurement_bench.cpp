// The reduction of the scene measurement: the 16 x 16 window of a read-back
// 32 x 32 RGBA image to one level, once per drawn frame.

#include "game/flow/brightness_measurement.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace korvend::flow {
namespace {

void BM_ReduceMeasureWindow(benchmark::State& bench) {
  LoadTitleImage();
  std::array<uint8_t, 32 * 32 * 4> image;
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 37 + 11);
  for (auto _ : bench) benchmark::DoNotOptimize(ReduceMeasureWindow(image.data(), 0.5f));
}
BENCHMARK(BM_ReduceMeasureWindow);

}  // namespace
}  // namespace korvend::flow
