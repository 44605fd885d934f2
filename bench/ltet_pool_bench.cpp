// Task 44's frame: the 28 static lights sinking with no light listed by the
// parameter set, and 150 dynamic lights in the middle of long fades.

#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::flow {
namespace {

constexpr int kFadingLights = 150;

void BM_LtetPoolTaskUpdate(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  const object_pool::CurrentParamSetRecord saved = *object_pool::gCurrentParamSet;
  object_pool::gCurrentParamSet->body.lights[0].slot = object_pool::kParamSetLightEnd;
  LtetPoolTaskInit();
  for (int i = 0; i < kFadingLights; ++i) {
    const uint32_t entry = AllocLtetEntry(5);
    LtetEntry& e = gLtetPool->entries[entry];
    e.current.type = (i % 2) ? kLtetPointLight : kLtetDirectionalLight;
    e.target.type = e.current.type;
    e.target.diffuse[0] = 1.0f;
    SetLtetEntryActive(entry, 1);
    e.fade_frames = 1 << 30;  // never ends within a run
  }
  for (auto _ : bench) LtetPoolTaskUpdate();
  benchmark::DoNotOptimize(gLtetPool->entries[48].current.diffuse[0].get());
  *object_pool::gCurrentParamSet = saved;
}
BENCHMARK(BM_LtetPoolTaskUpdate);

}  // namespace
}  // namespace korvend::flow
