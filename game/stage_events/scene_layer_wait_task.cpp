/*
 * Creates a task that watches the scene layer's mode until it has gone on, off, on and off again,
 * and then does nothing more. Creation registers the init and update handlers, and the progress is
 * kept in the task's work record.
 */
#include "game/stage_events/scene_layer_wait_task.h"

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage_events/image_constants_event_script.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::stage_events {
namespace {

constexpr int32_t kSceneLayerWaitGroup = 6;

SceneLayerWaitWork& Work(uint32_t address) { return *GuestRecord<SceneLayerWaitWork>(address); }

}  // namespace

uint32_t CreateSceneLayerWaitTask() {
  const tasks::TaskPtr task = tasks::CreateTask(kSceneLayerWaitTaskId, sizeof(SceneLayerWaitWork), kSceneLayerWaitGroup);
  if (!task) {
    VELA_LOG("stage_events", spdlog::level::err, "CreateSceneLayerWaitTask: no task record for task {}",
             kSceneLayerWaitTaskId);
    return 0;
  }
  // The last two handler slots get a do-nothing handler's address.
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitSceneLayerWaitTask>(), GuestAddressOf<&SceneLayerWaitUpdate>(),
                         none, none);
  return 1;
}

void InitSceneLayerWaitTask(uint32_t work) {
  // Converts the duration from seconds to frames of the current rate.
  Work(work).wait_frames = tasks::ScaleByFrameFactorToInt(*kSceneLayerWaitDuration);
}

void SceneLayerWaitUpdate(uint32_t work) {
  SceneLayerWaitWork& w = Work(work);
  // Each step waits for the opposite of the condition that ended the one before. While the mode
  // holds still during an update, a fall-through therefore stops at the next test, and one update
  // advances one step at most.
  switch (w.wait_step.get()) {
    case 0:
      if (stage::GetSceneLayerMode() == 0) return;
      w.wait_step = 1;
      [[fallthrough]];
    case 1:
      if (stage::GetSceneLayerMode() != 0) return;
      w.wait_step = 2;
      [[fallthrough]];
    case 2:
      if (stage::GetSceneLayerMode() == 0) return;
      w.wait_step = 3;
      [[fallthrough]];
    case 3:
      if (stage::GetSceneLayerMode() != 0) return;
      w.wait_step = kSceneLayerWaitDone;
      return;
    default:
      return;
  }
}

}  // namespace korvend::stage_events
