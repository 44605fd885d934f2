// A scene-layer mode's start with the layer effects: the 39 objects created
// on the effect stand-ins and pre-stepped, 9,120 steps, then released. The
// measure: at most 1 ms a creation.

#include "game/memory/heap_set.h"
#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/linked_objects.h"
#include "game/scene/layer_effects.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::scene {
namespace {

void BM_CreateLayerEffects(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  effects::CreateEffectManagerTask(0);
  std::memset(static_cast<void*>(gLayerEffectBlock.get()), 0, sizeof(LayerEffectBlock));
  for (auto _ : bench) {
    CreateLayerEffects();
    benchmark::DoNotOptimize(gLayerEffectBlock->field[32]);
    bench.PauseTiming();
    ReleaseLayerEffects();
    effects::EffectManagerUpdate(*effects::gActiveEffectManager);  // purges what was released
    effects::ClearEffectCalls();
    bench.ResumeTiming();
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_CreateLayerEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::scene
