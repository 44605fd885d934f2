// A model instance created and destroyed: the heap block, the zero fill, the
// type-table selections, the transform slot and the release sequence.

#include "game/memory/heap_set.h"
#include "game/collision/collision_block.h"
#include "game/scene/model_instance_life.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/collision_groups.h"

#include <benchmark/benchmark.h>

namespace korvend::scene {
namespace {

void BM_CreateDestroyModelInstance(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  korvend::test::ClearCollisionBlock();
  korvend::test::InstallResidentCollisionGroup();
  for (auto _ : bench) {
    GuestPtr<ModelInstance> instance = CreateModelInstance(3, 1, 2, 0x1, 0xFFFFFFFF);
    benchmark::DoNotOptimize(instance);
    DestroyModelInstance(instance);
  }
  if (*collision::gTransformSlotCount != 0) bench.SkipWithError("a transform slot was left behind");
  korvend::test::ReleaseCollisionBlock();
}
BENCHMARK(BM_CreateDestroyModelInstance)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::scene
