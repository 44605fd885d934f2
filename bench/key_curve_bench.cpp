// One sample of a 64-key curve at a random time inside it.

#include "game/tasks/key_curve.h"
#include "generated/default/title_image.h"
#include "platform/kernel/physical_memory.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace korvend::tasks {
namespace {

constexpr int kKeys = 64;

GuestPtr<KeyCurve> Curve() {
  // The static initializer builds the curve once, so repeated runs of the benchmark share one
  // block, which is kept for the life of the process.
  static const GuestPtr<KeyCurve> curve = [] {
    LoadTitleImage();
    const uint32_t block = xapi::XPhysicalAlloc(0x1000, 0, 0, kernel::kProtectReadWriteLargePages);
    KeyCurve& head = *GuestRecord<KeyCurve>(block);
    head.header = kKeys;
    head.keys = GuestPtr<CurveKey>(block + 16);
    for (int i = 0; i < kKeys; ++i) {
      CurveKey& key = head.keys.get()[i];
      // Keys lie 1.5 apart, from 0 to 94.5 for key 63, in rising time order.
      key.time = static_cast<float>(i) * 1.5f;
      key.value = static_cast<float>(i % 7) - 3.0f;
      key.tangent_in = 0.25f;
      key.tangent_out = -0.5f;
    }
    return GuestPtr<KeyCurve>(block);
  }();
  return curve;
}

void BM_EvaluateKeyCurve64(benchmark::State& bench) {
  const GuestPtr<KeyCurve> curve = Curve();
  std::mt19937 random(7);
  // The upper bound is the last key's time, 63 * 1.5 = 94.5, and the samples are drawn before the
  // loop so that the generator is not timed.
  std::uniform_real_distribution<float> times(0.0f, (kKeys - 1) * 1.5f);
  std::vector<float> samples(4096);
  for (float& t : samples) t = times(random);
  size_t next = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(EvaluateKeyCurve(curve, samples[next]));
    // The mask wraps only because 4096 is a power of two: after 4095, 4096 & 4095 gives 0.
    next = (next + 1) & (samples.size() - 1);
  }
}
BENCHMARK(BM_EvaluateKeyCurve64);

}  // namespace
}  // namespace korvend::tasks
