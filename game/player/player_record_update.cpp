/*
 * Runs one record through a fixed chain of update steps, then finishes it along a local or a
 * roster-driven path. A second entry point moves roster-driven records in and out of play from the
 * roster's flags and keeps their roster mode. Both work directly on the record, so a step sees
 * what the earlier ones wrote. The local flag decides the path, and play state 0 means the record
 * is waiting to join.
 */
#include "game/player/player_record_update.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player.h"
#include "game/player/player_axes.h"
#include "game/player/player_control_flags.h"
#include "game/player/player_distance.h"
#include "game/player/player_effects.h"
#include "game/player/player_hits.h"
#include "game/player/player_motion.h"
#include "game/player/player_stage_blend.h"
#include "game/player/player_sounds.h"
#include "game/player/player_special_mode.h"
#include "game/player/player_stage_setup.h"
#include "game/player/player_reticle.h"
#include "game/player/player_scene_slots.h"
#include "game/player/player_screen_marker.h"
#include "game/player/player_records.h"
#include "game/player/player_timers.h"
#include "game/player/player_type_words.h"
#include "game/roster/roster.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/scene_object_animation.h"
#include "game/score/record_counts.h"
#include "game/stage_events/stage_event_accessors.h"
#include "generated/default/guest_thread.h"

namespace korvend::player {
namespace {

// Needed both to join and to stay in play; losing it makes a record leave.
constexpr uint32_t kRosterFinalFlag = 0x8;
constexpr uint32_t kRosterJoinFlag = 0x1000000;
// Must be clear for a join, unlike the two flags above, which must be set.
constexpr uint32_t kRosterJoinBlock = 0x100000;
constexpr uint32_t kRosterModeZeroFlag = 0x200000;
constexpr uint32_t kRosterModeOneFlag = 0x800000;
constexpr uint32_t kRosterModeTwoFlag = 0x100;
constexpr uint32_t kJoinInstanceFlags = 0x1058C;
constexpr int kEmblemSlot = 13;
constexpr int32_t kOverlaySetLives = 2;

GuestPtr<scene::ModelInstance> Instance(const PlayerRecord& record) {
  return GuestPtr<scene::ModelInstance>(record.model_instance);
}

scene::SceneHandlePtr SlotHandle(PlayerRecord& record, int slot) {
  return scene::SceneHandlePtr(GuestPtrTo(&record.slots[slot].handle).address());
}

// The game state's points are copied from a scratch vector.
void SetGamePoint(void (*set)(GuestPtr<be_f32>), const be_f32* v) {
  // The setters take a guest address, which a host local such as the zero vector in
  // FinishLocalRecord does not have, so the three floats go through guest stack memory.
  GuestStackScratch scratch(3 * sizeof(be_f32));
  auto* copy = scratch.as<be_f32>();
  for (int i = 0; i < 3; ++i) copy[i] = v[i];
  set(GuestPtr<be_f32>(scratch.address()));
}

// Each display part is updated before its own animation advances. The parts are slots 13, 14 and
// 15, the last of the record's 16.
void UpdateRosterDisplay(GuestPtr<PlayerRecord> record) {
  UpdateEmblemSlot(record);
  scene::AdvanceSceneObjectAnimation(SlotHandle(*record, kEmblemSlot));
  UpdatePlayerScreenMarker(record);
  scene::AdvanceSceneObjectAnimation(SlotHandle(*record, kEmblemSlot + 1));
  UpdatePlayerMarkerCompanion(record);
  scene::AdvanceSceneObjectAnimation(SlotHandle(*record, kEmblemSlot + 2));
}

void FinishLocalRecord(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  // Cleared ahead of the distance step and the game points, so both work from a zero velocity once
  // the stage events are finished.
  if (stage_events::IsStageEventSequenceFinished() != 0) {
    for (be_f32& f : r.body_offset) f = *math::kZero;
  }
  UpdatePlayerDistance(record);
  // Reads the flag afresh, while the caller chose this path from a value taken before its steps
  // ran.
  if ((r.flags & kPlayerLocal) != 0) {
    const be_f32 zero[3] = {*math::kZero, *math::kZero, *math::kZero};
    SetGamePoint(&flow::SetGamePointA, r.body_offset);
    SetGamePoint(&flow::SetGamePointB, r.position);
    SetGamePoint(&flow::SetGamePointC, zero);
    flow::SetGameFloatF(r.motion_params.words[kSideSpeed]);
  }
  UpdatePlayerSceneSlots(record);
}

bool MayJoin() {
  return roster::RosterIsFinalPhase() != 0 && flow::IsGameFlag30() == 0 && roster::RosterHasFlags(kRosterFinalFlag) != 0 &&
         roster::RosterHasFlags(kRosterJoinFlag) != 0 && roster::RosterHasFlags(kRosterJoinBlock) == 0;
}

// The play state, type and variant are stored before the stage reset, so the reset runs on a
// record already in play with its new type. The model instance is looked up only afterwards;
// without one, the overlay effect and the stat count still happen.
void Join(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  r.play_state = kPlayInPlay;
  r.type = static_cast<int32_t>(roster::RosterEntryLowNibble());
  r.variant = static_cast<int32_t>(roster::RosterEntryHighNibble());
  ResetPlayerForStage(record);
  r.join_value = r.join_value + *kJoinStep;
  if (const GuestPtr<scene::ModelInstance> instance = Instance(r)) {
    scene::ReinitModelInstance(instance, r.body_kind, static_cast<int32_t>(GetPlayerVariantWord(r.variant)), 0);
    scene::SetModelInstanceFlags(instance, kJoinInstanceFlags);
  }
  camera::StartOverlayEffectRandomB(0x55004300, 0x55003200, 0x55003300);
  score::CountRecordStat8(-1);
}

// Play state 0 sends the next UpdateRosterPlayer call to the join test.
void Leave(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  r.flags = (r.flags & ~kPlayerVisible) | kPlayerLeaving;
  r.play_state = 0;
  StopPlayerSounds(record);
  scene::ReleaseModelInstanceAttachments(Instance(r));
  ReleasePlayerLinkedObjects(record);
}

// All four queries run even when the play state already settles the answer. Mode 2 beats 1, and 1
// beats 0: with the flags for 0 and 1 both set, the result is 1. The gate only matters when no
// mode flag is set, choosing -2 over -1.
int32_t NewRosterMode(const PlayerRecord& r) {
  const bool gate = flow::CheckRosterGateB() != 0;
  const bool a = roster::RosterHasFlags(kRosterModeZeroFlag) != 0;
  const bool b = roster::RosterHasFlags(kRosterModeOneFlag) != 0;
  const bool c = roster::RosterHasFlags(kRosterModeTwoFlag) != 0;
  if (r.play_state == 0) return -2;
  if (c) return 2;
  if (b) return 1;
  if (a) return 0;
  return gate ? -2 : -1;
}

void UpdateRosterMode(PlayerRecord& r) {
  r.speed_factor = r.speed_factor_source;
  const int32_t mode = NewRosterMode(r);
  // Compares with the mode of the previous call, so the overlay starts on a change from 0 to 1 but
  // not while the mode stays 1. This has to come before the stored mode is overwritten.
  if (mode == 1 && r.roster_mode != 1) {
    if (r.count_a >= kOverlaySetLives) {
      camera::StartOverlayEffectRandomB(0x55004312, 0x5500320B, 0x55003307);
    } else {
      camera::StartOverlayEffectRandomC(0x55004310, 0x55003209, 0x5500320A, 0x55003306);
    }
  }
  // The old mode must be saved first, or both fields would hold the new one.
  r.roster_mode_prev = r.roster_mode;
  r.roster_mode = mode;
}

}  // namespace

void UpdatePlayerRecord(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  // Taken once, so both branches below agree even if a step changes the flag.
  const bool local = (r.flags & kPlayerLocal) != 0;
  // Reset ahead of the steps, so a rate set by one of them lasts no longer than the next update.
  r.clip_rate = *math::kOne;
  UpdatePlayerControlFlags(record);
  UpdatePlayerStageBlend(record);
  ReadPlayerAxes(record);
  if (local) {
    UpdatePlayerSpecialMode(record);
  } else {
    UpdatePlayerSpecialModeOther(record);
  }
  UpdatePlayerMotion(record);
  UpdatePlayerReticle(record);
  UpdatePlayerHits(record);
  UpdatePlayerTimers(record);
  UpdatePlayerSounds(record);
  // Applied after the steps, so it overrides a visible bit they set. The request bit itself is not
  // cleared here.
  if ((r.flags & kPlayerHideRequest) != 0) r.flags = r.flags & ~kPlayerVisible;
  if (local) {
    FinishLocalRecord(record);
  } else {
    UpdateRosterDisplay(record);
  }
}

void UpdateRosterPlayer(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  if ((r.flags & kPlayerLocal) != 0) return;
  if (r.play_state == 0) {
    if (MayJoin()) Join(record);
    return;
  }
  const bool leave = roster::RosterIsFinalPhase() == 0 || roster::RosterHasFlags(kRosterFinalFlag) == 0;
  if (leave) Leave(record);
  // Also runs after a leave: with play state 0 the new mode is -2, and the mode held until then
  // moves to roster_mode_prev.
  UpdateRosterMode(r);
}

}  // namespace korvend::player
