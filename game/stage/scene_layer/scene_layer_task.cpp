// Task 39's creation, its handlers and the mode start.

#include "game/stage/scene_layer/scene_layer_task.h"

#include "game/app_modes/app_mode_record.h"
#include "game/data/load_request.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/tasks/task_manager.h"
#include "game/tasks/task_record.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <cstring>

namespace korvend::stage {
namespace {

constexpr uint8_t kNoView = 255;
constexpr uint8_t kLayerViewSlot = 1;

}  // namespace

GuestGlobal<be_u32> gSceneLayerTask{"SceneLayerTask"};

uint32_t CreateSceneLayerTask(uint32_t options) {
  const tasks::TaskPtr task =
      tasks::CreateTask(kSceneLayerTaskId, static_cast<int32_t>(sizeof(SceneLayerWork)), kSceneLayerTaskGroup);
  *gSceneLayerTask = task.address();
  // The global already holds the new address here, so a failed creation leaves 0 in it and
  // FindSceneLayerWork answers null.
  if (!task) {
    VELA_LOG("stage", spdlog::level::warn, "CreateSceneLayerTask: task {} not made", kSceneLayerTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&SceneLayerInit>(), GuestAddressOf<&SceneLayerUpdate>(),
                         GuestAddressOf<&SceneLayerExit>(), GuestAddressOf<&SceneLayerDraw>());
  tasks::SetTaskOptions(task, options);
  // Needs the handlers set above. Once it has run, the work record is zeroed and has its view, so
  // a mode can be set right after creation.
  tasks::RunTaskInitNow(task);
  return 1;
}

LayerWorkPtr FindSceneLayerWork() {
  const tasks::TaskPtr task(*gSceneLayerTask);
  // A record the manager has freed or handed to another task is no layer.
  if (!task || (task->flags & tasks::kTaskInUse) == 0u || task->key1 != kSceneLayerTaskId) return LayerWorkPtr(0u);
  return LayerWorkPtr(tasks::GetTaskWorkArea(task));
}

void SceneLayerInit(LayerWorkPtr work) {
  if (!work) return;
  // Zero is kLayerIdle with no flag set, so the task starts without a scene. The load request is
  // prepared after this, as the clearing would wipe it.
  std::memset(static_cast<void*>(work.get()), 0, sizeof(SceneLayerWork));
  data::InitLoadRequest(work.address() + static_cast<uint32_t>(offsetof(SceneLayerWork, load_request)));
  const uint8_t view = views::OpenView(-1);
  // Stored even when it is 255, because the exit handler tests that value to decide whether there
  // is a view to close.
  work->view_id = view;
  if (view == kNoView) {
    VELA_LOG("stage", spdlog::level::warn, "SceneLayerInit: no free view for the scene layer");
    return;
  }
  views::PushView(view);
  views::SetViewSlot(kLayerViewSlot);
  views::PopView();
}

void SceneLayerUpdate(LayerWorkPtr work) {
  if (work) StepSceneLayer(work);
}

void SceneLayerExit(LayerWorkPtr work) {
  if (!work) return;
  StopSceneLayer(work);
  if (work->view_id != kNoView) views::CloseView(work->view_id);
  // The task is going: the accessors must not find its record again.
  const uint32_t task = *gSceneLayerTask;
  // Cleared only if the global still leads to this work record, so the entry of another task stays
  // untouched.
  if (task != 0u && tasks::GetTaskWorkArea(tasks::TaskPtr(task)) == work.address()) *gSceneLayerTask = 0u;
}

void SceneLayerDraw(LayerWorkPtr work) {
  if (work) DrawSceneLayerContent(work);
}

void SetSceneLayerMode(int32_t mode) {
  const LayerWorkPtr work = FindSceneLayerWork();
  if (mode == 0 || !work) return;
  // An active scene gives way only when it is already ending. In state 5 without the stop request
  // the call returns; in state 6 the old scene is stopped first and the new mode then starts.
  if ((work->flags & kLayerActive) != 0u) {
    const bool ending =
        work->state == kLayerStop || work->state == kLayerHolding || (work->flags & kLayerStopRequest) != 0u;
    if (!ending) return;
    StopSceneLayer(work);
  }
  uint32_t flags = kLayerStartFlags;
  if (app_modes::GetAppMode() == 7) flags |= kLayerStartedInMode7;
  // The whole word is replaced, so a stop request or end flag of the previous scene does not carry
  // over. In app mode 7 the result is 0x223 | 0x800000 = 0x800223.
  work->flags = flags;
  work->mode_id = mode;
  work->next_mode = 0;
  work->alternate_mode = 0;
  work->mode_parameter = *math::kZero;
  work->state = kLayerModeSelected;
  work->update_count = 0;
  work->repeat_count = 0;
  // The timed records bring their points through this matrix, so a new mode starts with scene
  // coordinates passed on unchanged.
  math::MatrixCopy(math::MatrixPtr(work.address() + offsetof(SceneLayerWork, base_matrix)),
                   math::MatrixPtr(math::IdentityMatrix.address()));
  ResetSceneLayerState(work);
}

}  // namespace korvend::stage
