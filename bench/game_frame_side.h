#pragma once
// The draw side of the game's frame readied once for the frame benchmarks
// (heaps, GL device, draw layers, sprite queue, the frame resources), and a
// fresh task manager whose frame counts as updated, so GameDrawFrame draws.

#include "bench/gl_bench_device.h"
#include "game/draw/draw_layer_pool.h"
#include "game/flow/frame_resources.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_hooks.h"
#include "game/sprites/sprite_queue.h"
#include "game/tasks/task_calls.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

#include <benchmark/benchmark.h>

namespace korvend::flow {

inline void PrepareGameFrameSide() {
  static const bool ready = [] {
    core::InitHeapSet();
    core::InitMemoryHooks();
    render::EnsureGlBenchDevice();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    InitFrameResources();
    return true;
  }();
  benchmark::DoNotOptimize(ready);
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
  tasks::TaskState().frame_ran = 1;
}

}  // namespace korvend::flow
