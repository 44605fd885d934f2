// A 16-point parameter curve evaluated at x swept across it and a little
// beyond both ends, as the curve sets evaluate their curves on every
// parameter update.

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/params/curves.h"

#include <benchmark/benchmark.h>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPoints = 16;

struct TitleLoaded {
  TitleLoaded() { InstallGuestFunctionTable(LoadTitleImage().functions); }
};

void BM_EvaluateCurve(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  GuestStackScratch room(sizeof(ParameterCurve) + kPoints * sizeof(CurvePoint));
  const uint32_t curve = room.address();
  ParameterCurve& c = *room.as<ParameterCurve>();
  c.id = 1;
  c.count = kPoints;
  c.points = curve + sizeof(ParameterCurve);
  CurvePoint* p = GuestRecord<CurvePoint>(c.points);
  for (uint32_t k = 0; k < kPoints; ++k) p[k] = CurvePoint{float(k), float(k * k) * 0.25f};
  float x = -1.0f;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(EvaluateCurve(curve, x));
    x = x >= float(kPoints) ? -1.0f : x + 0.37f;
  }
}
BENCHMARK(BM_EvaluateCurve)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::soundengine
