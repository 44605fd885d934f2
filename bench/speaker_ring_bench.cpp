// The speaker-ring panner's top routine over the engine's four-speaker
// ring, swept around the circle with a partial focus.

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/groups/speaker_ring.h"

#include <benchmark/benchmark.h>

namespace korvend::soundengine {
namespace {

struct TitleLoaded {
  TitleLoaded() { InstallGuestFunctionTable(LoadTitleImage().functions); }
};

void BM_PanToOutputPlanes(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  SpeakerRing ring{};
  ring.count = 4;
  ring.first = 1;
  const float angles[] = {-120.0f, -30.0f, 30.0f, 120.0f};
  for (uint32_t k = 0; k < 4; ++k) ring.angles[k + 1] = angles[k];
  be_f32 out[kRingIndexCount];
  float angle = -180.0f;
  for (auto _ : bench) {
    PanToOutputPlanes(ring, angle, 0.75f, out);
    benchmark::DoNotOptimize(out);
    angle = angle >= 180.0f ? -180.0f : angle + 7.0f;
  }
}
BENCHMARK(BM_PanToOutputPlanes)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::soundengine
