#pragma once
// The draw side of the game's frame readied for a frame benchmark (heaps, GL
// device, draw layers, sprite queue, the frame resources), and a fresh task
// manager whose frame counts as updated, so GameDrawFrame draws.

#include "bench/gl_bench_device.h"
#include "bench/kept_gl_programs.h"
#include "game/draw/draw_layer_pool.h"
#include "game/flow/frame_resources.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_hooks.h"
#include "game/screen_effects/render_target_build.h"
#include "game/sprites/sprite_queue.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_calls.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::flow {

// Made for one benchmark: the frame resources started as the boot starts
// them and released as the shutdown releases them (the render targets with
// them, and their programs given back), so each benchmark's frames start
// from the same draw side.
struct GameFrameSide {
  bench::KeptGlPrograms programs;

  GameFrameSide() {
    core::InitHeapSet();
    core::InitMemoryHooks();
    render::EnsureGlBenchDevice();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    InitFrameResources();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
    tasks::TaskState().frame_ran = 1;
  }
  ~GameFrameSide() {
    tasks::DestroyAllTasks();
    ReleaseFrameResources();
    screen_effects::ReleaseRenderTargets();
  }
  GameFrameSide(const GameFrameSide&) = delete;
  GameFrameSide& operator=(const GameFrameSide&) = delete;
};

}  // namespace korvend::flow
