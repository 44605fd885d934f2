#pragma once
// What the actor benchmarks run in: the bench device, the heaps, a task
// manager and the matrix stack, and view 0 current with identity matrices,
// unit projection scale and neither near nor far limit.

#include "bench/gl_bench_device.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"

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

// Leaves no view current.
inline void TearDownActorBenchWorld() {
  views::gViewTable->current = GuestPtr<views::ViewRecord>();
  tasks::DestroyAllTasks();
}

}  // namespace korvend::actors
