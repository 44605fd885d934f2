// The steps after a stage's play: the objective gate (9), the scene-layer
// wait (13) with its unlocks, the name entry (14), the variant display (15)
// and the 'SPWD' wait (16), and the clear-children step that no table entry
// uses. Each waits for the done count that its task raises.

#include "game/audio/sound_calls.h"
#include "game/draw/asset_slots.h"
#include "game/flow/spwd_task.h"
#include "game/flow/step_handlers.h"
#include "game/name_entry/name_entry_task.h"
#include "game/stage_events/scene_layer_wait_task.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/score/ranking_results.h"
#include "game/figures/rankings/variant_display_task.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/roster/roster.h"
#include "game/scene/scene_bank.h"
#include "game/settings/user_settings_io.h"
#include "game/sprites/sprite_package_load.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/unlock_items.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kVariantAssetSlot = 8;
constexpr int32_t kVariantSceneBank = 6;
constexpr int32_t kClearedStageWord = 2;
constexpr uint32_t kClearedStageItem = 12;
constexpr uint32_t kClearedStageUserBit = 11;
constexpr int32_t kStageEventPackage = 31;
constexpr int32_t kNameEntryMusic = 10;
constexpr int32_t kNameEntryMusicH = 17;

// The shared body of the steps that only wait for their task's report.
void RequestWhenDone(GameState& gs, int32_t next) {
  // The handlers below call this on every pass, so it must ignore any phase but enter and run; in
  // the leave phase a done count still above zero would otherwise request the next step again.
  if (gs.phase != kStepPhaseEnter && gs.phase != kStepPhaseRun) return;
  if (gs.done_count != 0) RequestStepFrom(gs, next);
}

// Polled until the scene layer mode reads 0. The package release, the ranking entry and the step
// request all sit behind that test, so none of them happens while the layer is still active.
void FinishSceneLayerWait(GameState& gs) {
  if (stage::GetSceneLayerMode() != 0) return;
  if (stage_events::GetStageEventWordB() != 0) sprites::ReleaseSpritePackage(kStageEventPackage);
  int32_t next = kStepEndShow;
  // The order of the two tests matters: in front-end mode 1 EnterRanking is not called at all, so
  // no ranking is entered and the sequence goes on to the end show. In other modes a nonzero
  // result leads to the name entry.
  if (ui::GetFrontEndMode() != 1 && score::EnterRanking() != 0) next = kStepNameEntry;
  RequestStepFrom(gs, next);
  tasks::KillChildTasks(tasks::TaskPtr{});
}

void CountSceneLayerWait(GameState& gs) {
  if (gs.done_count == 0) return;
  // The phase moves on before the unlocks are applied. If the scene layer is still active, later
  // calls go straight to FinishSceneLayerWait, so the unlocks and the user bit are not applied a
  // second time.
  gs.phase = kStepPhaseFinish;
  ui::ApplyUnlockProgress();
  if (stage_events::GetStageEventWordB() == kClearedStageWord) {
    ui::UnlockGameItem(kClearedStageItem);
    if (ui::FrontEndIsInactive() != 0u) settings::AwardUserBit(kClearedStageUserBit, -1);
  }
  // Tried in the same call, so the step can finish at once when the scene layer has already ended.
  FinishSceneLayerWait(gs);
}

// Both the asset slot and the scene bank slot must be ready; a nonzero state of either keeps the
// display waiting.
bool VariantAssetsLoading() {
  return draw::IsAssetSlotLoading(kVariantAssetSlot) != 0 || scene::GetSceneBankSlotState(kVariantSceneBank) != 0;
}

// Enter, with the done count as the load wait's sub-state until the display
// starts; a report that arrives during the wait starts the display at once.
void EnterVariantDisplay(GameState& gs) {
  // The first call only asks for the two loads and sets the count to 1, so their state is first
  // tested on the next call.
  if (gs.done_count == 0) {
    draw::AcquireAssetSlot(kVariantAssetSlot);
    scene::AcquireSceneBankSlot(kVariantSceneBank);
    gs.done_count = 1;
    return;
  }
  if (gs.done_count == 1) {
    if (VariantAssetsLoading()) return;
    // Back to 0 before the task exists, because RequestWhenDone takes any nonzero count for a
    // report. Without a report the count runs 0, 1, 0; a count of 2 skips both tests, stays as it
    // is and requests the end show at the bottom of this same call.
    gs.done_count = 0;
  }
  gs.phase = kStepPhaseRun;
  score::StoreRankingEntry();
  figures::CreateVariantDisplayTask((gs.flags.get() & kGameFlagRosterPlay) != 0u ? 1 : 0);
  RequestWhenDone(gs, kStepEndShow);
}

}  // namespace

// Creates no task of its own: it only moves the phase on and waits for a done count raised
// elsewhere.
void ObjectiveGateStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  if (state.phase == kStepPhaseEnter) state.phase = kStepPhaseRun;
  RequestWhenDone(state, kStepSceneLayerWait);
}

void ClearChildrenStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  if (state.phase == kStepPhaseEnter) {
    state.phase = kStepPhaseRun;
    // Done on enter only; repeated on later calls, it would also end child tasks started since.
    tasks::KillChildTasks(tasks::TaskPtr{});
  }
  RequestWhenDone(state, kStepEndShow);
}

void SceneLayerWaitStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  switch (state.phase.get()) {
    case kStepPhaseEnter:
      state.phase = kStepPhaseRun;
      stage_events::CreateSceneLayerWaitTask();
      // The count is tested right after the task is created, so a report already made is acted on
      // without waiting for another call.
      CountSceneLayerWait(state);
      return;
    case kStepPhaseRun:
      CountSceneLayerWait(state);
      return;
    case kStepPhaseFinish:
      FinishSceneLayerWait(state);
      return;
    default:
      return;
  }
}

void VariantDisplayStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  switch (state.phase.get()) {
    case kStepPhaseEnter:
      EnterVariantDisplay(state);
      return;
    case kStepPhaseRun:
      RequestWhenDone(state, kStepEndShow);
      return;
    case kStepPhaseLeave: {
      audio::StopMusic(0);
      // The bank release returns the number of the asset slot to give up with it. A negative
      // result means there is none, and it must be tested before the cast to unsigned.
      const int32_t paired = scene::ReleaseSceneBankSlot(kVariantSceneBank);
      if (paired >= 0) draw::ReleaseAssetSlot(static_cast<uint32_t>(paired));
      return;
    }
    default:
      return;
  }
}

void SpwdStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  if (state.phase == kStepPhaseEnter) {
    // The phase changes with the creation, so later calls only poll and no second task is started.
    state.phase = kStepPhaseRun;
    CreateSpwdTask();
  }
  RequestWhenDone(state, kStepEndShow);
}

void Task49StepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  if (state.phase == kStepPhaseEnter) {
    state.phase = kStepPhaseRun;
    // Music 17 plays when byte_h is nonzero, music 10 otherwise.
    audio::RestartMusic(state.byte_h != 0 ? kNameEntryMusicH : kNameEntryMusic);
    roster::RosterSetFlags(0x200);
    name_entry::CreateTask49();
  }
  RequestWhenDone(state, kStepVariantDisplay);
}

}  // namespace korvend::flow
