/*
 * Runs task 8 from creation to exit. Creation registers the four handlers and runs init at once,
 * so the work area is ready when the call returns. Each update runs the slots in use, rebuilds
 * their summary and releases the finished ones, while draw shows the markers and calls the slots'
 * own draw handlers. The marker objects belong to the task and not to a single objective: init
 * creates one per slot and exit destroys them all.
 */
#include "game/objectives/objective_slot_task.h"

#include "game/app_modes/app_mode_record.h"
#include "game/draw/shared_factor.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/objective_summary.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/scene/scene_object.h"
#include "game/settings/option_predicates.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"


namespace korvend::objectives {
namespace {

constexpr uint32_t kGameMaskNoDraw = 3;
constexpr int32_t kHiddenMarkerAppMode = 4;

ObjectiveSlotTaskWork& Work(uint32_t work) { return *GuestRecord<ObjectiveSlotTaskWork>(work); }
scene::SceneHandlePtr Marker(ObjectiveSlot& slot) { return GuestPtrTo(&slot.marker); }

}  // namespace

uint32_t CreateObjectiveSlotTask(uint32_t options) {
  const tasks::TaskPtr task =
      tasks::CreateTask(kObjectiveSlotTaskId, sizeof(ObjectiveSlotTaskWork), kObjectiveSlotTaskGroup);
  if (!task) {
    VELA_LOG("objectives", spdlog::level::err, "CreateObjectiveSlotTask: no task record for task {}",
             kObjectiveSlotTaskId);
    return 0;
  }
  // The handlers must be registered before RunTaskInitNow, which needs the init handler to run.
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitObjectiveSlotTask>(), GuestAddressOf<&UpdateObjectiveSlotTask>(),
                         GuestAddressOf<&ExitObjectiveSlotTask>(), GuestAddressOf<&DrawObjectiveSlotTask>());
  tasks::SetTaskOptions(task, options);
  tasks::RunTaskInitNow(task);
  return 1;
}

uint32_t ObjectiveSlotTaskArea() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kObjectiveSlotTaskId);
  return task ? tasks::GetTaskWorkArea(task) : 0u;
}

void InitObjectiveSlotTask(uint32_t work) {
  ObjectiveSlotTaskWork& w = Work(work);
  // Clears the whole area first, so the loop only has to matter for fields whose idle value is not
  // zero, such as the index and the -1 markers for no result, no key and no effect.
  w = ObjectiveSlotTaskWork{};
  w.activeCount = 0;
  for (int32_t i = 0; i < kObjectiveSlotCount; ++i) {
    ObjectiveSlot& slot = w.slots[i];
    slot.flags = 0;
    slot.index = i;
    slot.resultState = -1;
    slot.key = -1;
    slot.runState = kRunInitPending;
    slot.elapsed = *math::kZero;
    slot.phase = 0;
    slot.resultValue = kResultNone;
    slot.scriptEffectId = -1;
    slot.script = 0;
    // Every slot gets its marker object here, in use or not, to match the exit handler, which
    // destroys them without looking at the flags.
    scene::CreateSceneObject(Marker(slot));
  }
  w.enabled = 1;
}

void UpdateObjectiveSlotTask(uint32_t work) {
  ObjectiveSlotTaskWork& w = Work(work);
  for (ObjectiveSlot& slot : w.slots) {
    if ((slot.flags & kSlotInUse) == 0u) continue;
    slot.owner = work;
    RunObjectiveSlot(GuestPtrTo(&slot));
    // The summary is composed before the release below, so the last state of a finished slot still
    // enters it.
    nodes::ComposeObjectiveSummary(work, GuestPtrTo(&slot));
    // The in-use bit is tested again after the calls above, so that a slot which lost it there is
    // neither released nor subtracted from the count a second time.
    if (slot.runState == kRunFinished && (slot.flags & kSlotInUse) != 0u) {
      ReleaseObjectiveSlot(GuestPtrTo(&slot));
      w.activeCount = w.activeCount - 1;
    }
  }
  // Falls once per pass, however many slots are in use, and stops at 0.
  if (w.countdown > 0) w.countdown = w.countdown - 1;
}

void ExitObjectiveSlotTask(uint32_t work) {
  ObjectiveSlotTaskWork& w = Work(work);
  // All releases come before the first marker is destroyed, so every marker object still exists
  // while ReleaseObjectiveSlot runs.
  for (ObjectiveSlot& slot : w.slots) {
    if ((slot.flags & kSlotInUse) != 0u) ReleaseObjectiveSlot(GuestPtrTo(&slot));
  }
  for (ObjectiveSlot& slot : w.slots) {
    scene::DestroySceneObject(Marker(slot));
    slot.markerState = 0;
  }
}

void DrawObjectiveSlotTask(uint32_t work) {
  if (flow::TestGameMaskWord(kGameMaskNoDraw) != 0u) return;
  ObjectiveSlotTaskWork& w = Work(work);
  for (ObjectiveSlot& slot : w.slots) {
    if ((slot.flags & kSlotInUse) == 0u) continue;
    // Hiding lasts for one draw only, because the alpha is set again after it. The test is
    // therefore repeated for every slot on every pass.
    if (app_modes::GetAppMode() == kHiddenMarkerAppMode) scene::SetSceneObjectAlpha(Marker(slot), *math::kZero);
    if (settings::OptionByteTenIsFour() != 0u) scene::SetSceneObjectAlpha(Marker(slot), *math::kZero);
    scene::DrawSceneObject(Marker(slot));
    // Set after the draw, so the shared factor of this pass shows at the next draw, unless one of
    // the two hiding cases sets the alpha to zero first.
    scene::SetSceneObjectAlpha(Marker(slot), draw::GetSharedFactor());
    // Runs even when the marker was hidden, since hiding affects only the marker's alpha.
    if (slot.drawHandler != 0u) CallGuest<void>(slot.drawHandler, GuestPtrTo(&slot).address());
  }
}

}  // namespace korvend::objectives
