/*
 * Runs the stage load as a state machine that moves on with each call of StageLoadStepHandler.
 * Every running call first updates the counters and works out the stage again from the current
 * selection, then runs sub-steps until one has to wait. The package rules come first, then the
 * stage's own packages, the settle countdown and the minimum time. The stage whose packages were
 * loaded is remembered, so a change of selection during the load sends the machine back to the
 * package sub-step.
 */
#include "game/flow/stage_load_step.h"

#include "game/draw/asset_slots.h"
#include "game/flow/gsld_task.h"
#include "game/flow/gswt_task.h"
#include "game/flow/image_constants_sequence.h"
#include "game/flow/stage_package_rules.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_table.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/roster/roster.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"
#include "game/ui/game_overlay.h"
#include "game/ui/menu_result_screen.h"

namespace korvend::flow {
namespace {

// The selection assets the player-setup and selection steps acquired.
constexpr uint32_t kSelectionAssetSlot = 5;
constexpr int32_t kSelectionSceneBankSlot = 4;
// Roster flag 2 is cleared while loading; 4 marks the stage packages ready.
constexpr uint32_t kRosterFlagLoading = 2;
constexpr uint32_t kRosterFlagStageReady = 4;
constexpr int32_t kFrontEndModeOne = 1;
constexpr int32_t kFrontEndModeMenu = 3;
constexpr int32_t kNoVariant = -1;
constexpr int32_t kStageStartStep = 7;

// The minimum loading time in seconds; the image keeps it in the float it
// shares with the wide strip width.
int32_t MinimumLoadFrames() { return tasks::ScaleByFrameFactorToInt(*scene::kWideStripWidth); }

void EnterStageLoad(GameState& state) {
  state.phase = kStageLoadRunning;
  roster::RosterClearFlags(kRosterFlagLoading);
  // The selection assets are released only if held: a pending choice applied at once in mode 1 can
  // arrive here without them. Clearing the flag keeps them from being released twice.
  if ((state.flags & kGameFlagSlotsHeld) != 0u) {
    draw::ReleaseAssetSlot(kSelectionAssetSlot);
    scene::ReleaseSceneBankSlot(kSelectionSceneBankSlot);
    state.flags = state.flags & ~kGameFlagSlotsHeld;
  }
  CreateGsldTask();
  CreateGswtTask();
  // Any pending choice is dropped, so a later player setup does not apply one left from before
  // this load.
  state.pending_player_setup = 0;
  state.pending_player_type = 0;
  state.pending_player_variant = 0;
  if (ui::GetFrontEndMode() == kFrontEndModeMenu) state.withheld_package_bits = 0;
}

// The stage from the course row and variant; false while the menu screen
// that chooses them in front-end mode 3 is still busy.
bool FollowSelectedStage(GameState& state) {
  // Outside mode 3 the lookup uses course row 0 and variant -1.
  int32_t variant = kNoVariant;
  if (ui::GetFrontEndMode() == kFrontEndModeMenu) {
    if (ui::MenuResultScreenBusy() != 0u) return false;
    state.course_row = ui::GetMenuResultPrimary();
    variant = ui::GetMenuResultSecondary();
  } else {
    state.course_row = 0;
    state.flags = state.flags & ~kGameFlag22;
  }
  const int32_t stage = stage_events::FindStageEventIndex(state.course_row, variant);
  state.next_stage_number = stage;
  state.stage_number = stage;
  state.stage_row = stage_events::FindStageEventRow(stage);
  return true;
}

// Handles at most one rule per call. A result of 1 means the rule's package has to be waited for,
// and the index then stays put until WaitForRulePackage moves it on; otherwise it advances here,
// so no rule is applied twice.
void ApplyNextRule(GameStatePtr gs) {
  GameState& state = *gs;
  if (state.rule_index < kStagePackageRuleCount) {
    if (ApplyStagePackageRule(gs) == 1u) {
      state.done_count = kStageLoadWaitRule;
    } else {
      state.rule_index = state.rule_index + 1;
    }
    return;
  }
  state.done_count = kStageLoadStagePackages;
  ReturnWithheldStagePackages(state);
}

void WaitForRulePackage(GameState& state) {
  const int32_t slot = (*StagePackageRuleTable)[static_cast<size_t>(state.rule_index.get())].slot;
  if (sprites::IsSpritePackageUnloaded(slot) != 0u) return;
  state.rule_index = state.rule_index + 1;
  state.done_count = kStageLoadApplyRule;
}

// True when the sub-step is complete and the next one runs in this call.
bool RunSubStep(GameStatePtr gs, bool catch_up) {
  GameState& state = *gs;
  switch (state.done_count) {
    case kStageLoadFirstRule:
      state.rule_index = 0;
      // A menu load requested in mode 1 skips the rules, and with them the return of withheld
      // packages that follows the last rule.
      if (ui::GetFrontEndMode() == kFrontEndModeOne && ui::IsMenuLoadRequested() != 0u) {
        state.done_count = kStageLoadStagePackages;
        return false;
      }
      state.done_count = kStageLoadApplyRule;
      return true;
    case kStageLoadApplyRule:
      ApplyNextRule(gs);
      return false;
    case kStageLoadWaitRule:
      WaitForRulePackage(state);
      return false;
    case kStageLoadStagePackages:
      // Recorded before the load starts, because the selection may change stage_number on any
      // later call; the minimum-time sub-step compares the two.
      state.loaded_stage = state.stage_number.get();
      object_pool::LoadStageSpritePackages(0);
      state.done_count = kStageLoadWaitStagePackages;
      return true;
    case kStageLoadWaitStagePackages:
      if (object_pool::SwitchStageSpritePackages() != 0u) return false;
      // Mode 3 goes to the settle step without requesting a model package.
      if (ui::GetFrontEndMode() == kFrontEndModeMenu) {
        state.done_count = kStageLoadSettle;
      } else {
        stage_events::RequestStageModelPackage();
        state.done_count = kStageLoadWaitModelPackage;
      }
      return false;
    case kStageLoadWaitModelPackage:
      if (stage_events::IsStageModelPackagePending() == 0u) state.done_count = kStageLoadSettle;
      return false;
    case kStageLoadSettle:
      roster::RosterSetFlags(kRosterFlagStageReady);
      // The minimum-time test runs in this same call and fails with the countdown at 10. The
      // countdown drops by one at the start of each later call, so the tenth is the earliest that
      // can pass.
      state.countdown = kStageLoadSettleFrames;
      state.done_count = kStageLoadMinimumTime;
      return true;
    case kStageLoadMinimumTime:
      if (state.countdown > 0) return false;
      if (state.stage_number.get() != state.loaded_stage.get()) {
        // The menu chose another stage meanwhile: drop this one's packages
        // and load the new stage's from the sub-step that records it.
        roster::RosterClearFlags(kRosterFlagStageReady);
        object_pool::ReleaseStageSpritePackages();
        state.done_count = kStageLoadStagePackages;
        return false;
      }
      // The frame count is not restarted when another stage is loaded, so the minimum time covers
      // the load as a whole. A pass with a nonzero index never completes the load.
      if (state.load_frames < MinimumLoadFrames() || catch_up) return false;
      state.done_count = kStageLoadDone;
      return false;
    case kStageLoadDone:
      // Repeated on each call until the step has changed.
      if (state.step != kStageStartStep) state.requested_step = kStageStartStep;
      return false;
    default:
      return false;
  }
}

void RunStageLoadFrame(GameStatePtr gs) {
  GameState& state = *gs;
  // Both counters move before the menu test, so time spent while the menu is busy counts towards
  // the minimum loading time.
  if (state.countdown > 0) state.countdown = state.countdown - 1;
  state.load_frames = state.load_frames + 1;
  const bool catch_up = tasks::GetTaskPassIndex() != 0;
  if (!FollowSelectedStage(state)) return;
  // The loop body is empty because RunSubStep does the work. From sub-step 0 it normally prepares
  // the rules, applies the first and then stops for this call.
  while (RunSubStep(gs, catch_up)) {
  }
}

}  // namespace

void StageLoadStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  // Leaving ends the 'GSLD' task before the idle frames and runs no further sub-step.
  if (state.phase == kStepPhaseLeave) {
    KillGsldTask();
    tasks::IdleForFrames(kStageLoadLeaveIdleFrames);
    return;
  }
  // The enter call goes on to run the first load frame as well; phases other than enter, running
  // and leave do nothing.
  if (state.phase == kStepPhaseEnter) {
    EnterStageLoad(state);
  } else if (state.phase != kStageLoadRunning) {
    return;
  }
  RunStageLoadFrame(gs);
}

}  // namespace korvend::flow
