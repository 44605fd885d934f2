// The steps before a stage: player setup (0) and the selection scene (5).
// Both hold the selection assets (asset slot 5, scene bank slot 4, marked by
// flag 0x10000) that the stage load gives back.

#include "game/audio/sound_calls.h"
#include "game/draw/asset_slots.h"
#include "game/flow/sequence_control_flags.h"
#include "game/flow/step_handlers.h"
#include "game/player/player_record_setup.h"
#include "game/player/player_resets.h"
#include "game/stage_events/stage_event_status.h"
#include "game/roster/roster.h"
#include "game/scene/scene_bank.h"
#include "game/score/msel_task.h"
#include "game/ui/front_end_mode.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kSelectionAssetSlot = 5;
constexpr int32_t kSelectionSceneBank = 4;
constexpr int32_t kSetupMusic = 11;

void AcquireSelectionAssets() {
  draw::AcquireAssetSlot(kSelectionAssetSlot);
  scene::AcquireSceneBankSlot(kSelectionSceneBank);
}

// A nonzero state of either slot counts as loading. The held flag may be set only after this
// returns false.
bool SelectionAssetsLoading() {
  return draw::IsAssetSlotLoading(kSelectionAssetSlot) != 0 || scene::GetSceneBankSlotState(kSelectionSceneBank) != 0;
}

// The player chosen before a restart comes back, and the stage loads at once.
void ApplyPendingPlayerSetup(GameState& gs) {
  player::PlayerSetType(-1, gs.pending_player_type);
  player::PlayerSetVariant(-1, gs.pending_player_variant);
  // The pending choice is used up here, so the next player setup goes through the normal selection
  // unless a new one is stored.
  gs.pending_player_setup = 0;
  gs.pending_player_type = 0;
  gs.pending_player_variant = 0;
  audio::RestartMusic(kSetupMusic);
  RequestStepFrom(gs, kStepStageLoad);
}

void RunMselSelection(GameState& gs) {
  if (gs.done_count == 0) return;
  gs.flags |= kGameFlagSelectionDone;
  RequestStepFrom(gs, kStepStageLoad);
  roster::RosterSetFlags(0x80);
  // In roster play the roster setup is requested after the stage load when RosterHasFlags reports
  // flag 1 but not 0x10, the flag this step sets for itself on enter.
  if ((gs.flags.get() & kGameFlagRosterPlay) != 0u && roster::RosterHasFlags(1) != 0u &&
      roster::RosterHasFlags(0x10) == 0u) {
    RequestStepFrom(gs, kStepRosterSetup);
  }
}

}  // namespace

void MselStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  switch (state.phase.get()) {
    case kStepPhaseEnter:
      roster::RosterSetFlags(0x10);
      roster::RosterSetFlags(0x8000);
      SetSequenceControlFlags(gs, 1, 0);
      // Coming from the player setup the assets are already held, and a second acquire would not
      // be matched by the single release in the stage load.
      if ((state.flags.get() & kGameFlagSlotsHeld) == 0u) AcquireSelectionAssets();
      state.phase = kStepPhaseWait;
      return;
    case kStepPhaseWait:
      // With the assets already held the wait phase passes straight through, without polling the
      // slots.
      if ((state.flags.get() & kGameFlagSlotsHeld) == 0u) {
        if (SelectionAssetsLoading()) return;
        state.flags |= kGameFlagSlotsHeld;
      }
      state.phase = kStepPhaseRun;
      score::CreateMselTask();
      // Polled at once, so a selection that is already reported needs no further call.
      RunMselSelection(state);
      return;
    case kStepPhaseRun:
      RunMselSelection(state);
      return;
    case kStepPhaseLeave:
      // Takes back the control flags raised on enter.
      SetSequenceControlFlags(gs, 0, 0);
      return;
    default:
      return;
  }
}

void PlayerSetupStepHandler(GameStatePtr gs) {
  GameState& state = *gs;
  if (state.phase == kStepPhaseEnter) {
    stage_events::ResetStageEventStatus();
    player::ResetPlayerRecordsForSetup();
    roster::RosterSetFlags(0);
    roster::RosterSetFlags(1);
    // Mode 1 applies the pending choice before any asset is acquired, so this path sets no held
    // flag. Mode 3 applies it further down, after the assets have loaded and the flag is set, and
    // the stage load then releases them.
    if (ui::GetFrontEndMode() == 1 && state.pending_player_setup != 0) {
      ApplyPendingPlayerSetup(state);
      return;
    }
    AcquireSelectionAssets();
    state.phase = kStepPhaseWait;
    return;
  }
  if (state.phase != kStepPhaseWait || SelectionAssetsLoading()) return;
  // The stage load releases the two slots only when this flag is set, so it has to be raised
  // before either request below.
  state.flags |= kGameFlagSlotsHeld;
  if (ui::GetFrontEndMode() == 3 && state.pending_player_setup != 0) {
    ApplyPendingPlayerSetup(state);
  } else {
    RequestStepFrom(state, kStepSelection);
  }
}

}  // namespace korvend::flow
