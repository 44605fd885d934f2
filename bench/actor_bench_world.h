#pragma once
// What the actor benchmarks run in: the bench device, the heaps, a task
// manager and the matrix stack, and view 0 current with identity matrices,
// unit projection scale and neither near nor far limit; the pool task and a
// spawn record.

#include "bench/gl_bench_device.h"
#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_records.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"

#include <cfloat>

namespace korvend::actors {

inline void SetUpActorBenchWorld() {
  render::EnsureGlBenchDevice();
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  math::ConstructMatrixStack();
  views::ViewRecord& view = views::gViewTable->views[0];
  views::gViewTable->current = views::ViewAt(0);
  view.proj_scale = 1.0f;
  view.near_dist = -FLT_MAX;
  view.far_dist = FLT_MAX;
  for (int i = 0; i < 16; ++i) {
    const float one = i % 5 == 0 ? 1.0f : 0.0f;
    view.view_matrix[i] = one;
    view.inverse_view_matrix[i] = one;
  }
}

// The pool task with its init run; its work area, 0 without a pool.
inline uint32_t StartActorPoolTask() {
  const tasks::TaskPtr task(CreateActorPoolTask(0));
  tasks::RunTaskInitNow(task);
  return tasks::GetTaskWorkArea(task);
}

// A fresh spawn record of `kind` heading down -z from z = -50.
inline uint32_t NewSpawnRecord(int32_t kind) {
  const uint32_t record = xapi::XPhysicalAlloc(sizeof(ActorSpawnRecord), 0, 0, 0x20000404);
  InitActorNode(record);
  ActorSpawnRecord& r = *GuestRecord<ActorSpawnRecord>(record);
  r.kind_index = kind;
  r.spawn_direction[2] = -1.0f;
  r.spawn_position[2] = -50.0f;
  return record;
}

// Leaves no view current.
inline void TearDownActorBenchWorld() {
  views::gViewTable->current = GuestPtr<views::ViewRecord>();
  tasks::DestroyAllTasks();
}

}  // namespace korvend::actors
