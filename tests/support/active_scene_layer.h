#pragma once
// Task 39 made by hand for tests of the scene layer's readers: a zeroed
// work record with the given flags and mode id, kept in the scene layer
// task global as CreateSceneLayerTask keeps it.

#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/tasks/task_manager.h"

#include <cstring>

namespace korvend::test {

inline GuestPtr<stage::SceneLayerWork> MakeActiveSceneLayer(uint32_t flags, int32_t mode = 1, int32_t group = 0) {
  const tasks::TaskPtr task =
      tasks::CreateTask(stage::kSceneLayerTaskId, static_cast<int32_t>(sizeof(stage::SceneLayerWork)), group);
  if (!task) return GuestPtr<stage::SceneLayerWork>();
  *stage::gSceneLayerTask = task.address();
  GuestPtr<stage::SceneLayerWork> work(tasks::GetTaskWorkArea(task));
  std::memset(static_cast<void*>(work.get()), 0, sizeof(stage::SceneLayerWork));
  work->flags = flags;
  work->mode_id = mode;
  return work;
}

}  // namespace korvend::test
