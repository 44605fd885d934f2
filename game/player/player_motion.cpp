/*
 * Advances one player record by a frame: the routine of its state runs first, then the lengths,
 * the world matrix and the node marks are worked out from what it left behind. RunState dispatches
 * once per update, so a routine changes state by writing r.state and the new state's routine runs
 * on the next update. Records with the local flag take their own path through flight, restart and
 * waiting, while the others follow simpler rules.
 */
#include "game/player/player_motion.h"

#include "game/core/float_truncation.h"
#include "game/draw/shared_factor.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/object_pool/ground/pool_player_motion.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_entry_run.h"
#include "game/player/player_flight.h"
#include "game/player/player_replica_flight.h"
#include "game/player/player_roll.h"
#include "game/player/player_directional_clip.h"
#include "game/player/player_knockdown.h"
#include "game/player/player_node_marks.h"
#include "game/player/player_special_mode.h"
#include "game/player/player_wait_state.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/settings/option_predicates.h"
#include "game/stage/twin_slot_task.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/ui/front_end_mode.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"

#include <cmath>

namespace korvend::player {
namespace {

enum PlayerState : int32_t {
  kWaiting = 0,
  kEntryRun = 1,
  kFlight = 2,
  kTransition = 3,
  kDestroyed = 4,
  kRestart = 5,
  kOutOfLives = 6,
  kScriptedFlight = 7,
};
constexpr uint32_t kRestartClearedFlags = 0x40001000;
constexpr int32_t kShakeFlipFrames = 2;
constexpr int kRollingMode = 2;

bool IsLocal(const PlayerRecord& r) { return (r.flags & kPlayerLocal) != 0; }

void StepTransition(PlayerRecord& r) {
  // The first call sets the timer to 0 and the decrement below makes it -1, so the state moves on
  // to kFlight in that same call. Only a call that finds sub_state already set counts down an
  // existing timer.
  if (r.sub_state == 0) {
    r.state_timer = 0;
    r.clip_phase = 1;
    r.sub_state = 1;
  }
  r.state_timer = r.state_timer - 1;
  if (r.state_timer <= 0) r.state = kFlight;
}

int32_t RefilledEnergy(const PlayerRecord& r) {
  // A meter_max of 100 with an option factor of 0.5 refills to 50.
  return core::TruncateSaturating<int32_t>(static_cast<float>(int32_t{r.meter_max}) * settings::OptionByteEightFloat());
}

void StepRestart(PlayerRecord& r) {
  r.boost_frames = 0;
  r.flags = r.flags & ~kRestartClearedFlags;
  // A record that is not local spends no life here. It stays in kRestart, copying restart_energy
  // each update, until that value is above zero.
  if (!IsLocal(r)) {
    r.meter_target = r.restart_energy;
    if (r.meter_target > 0) r.state = kEntryRun;
    return;
  }
  if (ui::FrontEndModeIsOneOrThree() == 0) {
    r.count_a = static_cast<int32_t>(static_cast<uint32_t>(int32_t{r.count_a}) - 1u);  // wraps as the console's does
  }
  // This must follow the decrement and precede the refill: with the flag set, a count of 1 drops
  // to 0, is put back to 1 and so earns the refill. Without the flag it stays 0 and the meter
  // target is left as it was.
  if ((r.flags & kPlayerKeepsOneLife) != 0 && r.count_a <= 0) r.count_a = 1;
  if (r.count_a < 0) r.count_a = 0;
  if (r.count_a > 0) r.meter_target = RefilledEnergy(r);
  // Flag 30 refills even with no lives left, so such a record goes on to kEntryRun instead of
  // kOutOfLives.
  if (flow::IsGameFlag30() != 0) r.meter_target = RefilledEnergy(r);
  if (r.meter_target <= 0) {
    if (r.count_a <= 0) r.state = kOutOfLives;
    return;
  }
  r.state = kEntryRun;
  AddPlayerGauge(*kRespawnGaugeBonus);
  stage::TriggerTwinSlotEvent(r.index, kTwinSlotRefill);
}

void StepWaiting(PlayerRecord& r) {
  if (stage::GetSceneLayerMode() != 0) draw::MulSharedFactor(*math::kZero);
  if (stage_events::IsStageEventIntroMode() != 0) return;
  // Flight is the default way out of waiting. A local record with game flag 22 set overrides it
  // below with kEntryRun, after its anchor and scalars have been loaded from the roster entry.
  r.state = kFlight;
  if (!IsLocal(r) || flow::IsGameFlag22() == 0) return;
  roster::RosterEntryCopyVector(GuestPtrTo(&r.course_anchor[0]));
  roster::RosterEntryGetFloatB(GuestPtrTo(&r.scalar_g));
  roster::RosterEntryGetFloatA(GuestPtrTo(&r.scalar_a));
  flow::SetGameLevelSetting(roster::RosterEntryByteB());
  object_pool::AdvancePoolByPlayer();
  r.state = kEntryRun;
}

void RunState(GuestPtr<PlayerRecord> record, int32_t previous) {
  PlayerRecord& r = *record;
  switch (r.state) {
    case kEntryRun:
      StepPlayerStateOne(record);
      break;
    case kFlight:
      if (IsLocal(r)) {
        StepPlayerStateTwo(record);
      } else {
        StepPlayerStateTwoOther(record);
      }
      break;
    case kTransition:
      StepTransition(r);
      break;
    case kDestroyed:
      // r.state is read again after UpdatePlayerSpinMode, so a change to kDestroyed made there has
      // missed the reset in UpdatePlayerMotion and gets it here. The previous state comes in as an
      // argument because r.previous_state is already overwritten.
      if (previous != kDestroyed) r.sub_state = 0;
      UpdatePlayerKnockdown(record);
      break;
    case kRestart:
      StepRestart(r);
      break;
    case kOutOfLives:
      r.flags = r.flags & ~kPlayerTopFlag;
      UpdatePlayerWaitState(record);
      break;
    case kScriptedFlight:
      // Scripted flight uses the routine of the non-local records even for the local one.
      StepPlayerStateTwoOther(record);
      break;
    case kWaiting:
      StepWaiting(r);
      break;
    default:
      break;  // no state routine above 7
  }
}

// The length of a vector as a four-wide dot product with a zero fourth.
float Length(const be_f32* v) {
  // Each fused step rounds once, so regrouping the terms can change the last bits of the result. A
  // vector of 3, 4, 0 sums to 9, 25, 25 and gives 5.
  float sum = float{v[0]} * float{v[0]};
  sum = std::fmaf(v[1], v[1], sum);
  sum = std::fmaf(v[2], v[2], sum);
  sum = std::fmaf(0.0f, 0.0f, sum);
  return std::sqrt(sum);
}

void ApplyRollTilt(PlayerRecord& r, GuestPtr<be_f32> m) {
  if (r.mode_b != kRollingMode) return;
  // A roll angle of exactly zero counts as positive. Since sine is odd, the sign mirrors the tilt
  // for rolls to the other side.
  const int32_t sign = r.roll_angle < *math::kZero ? -1 : 1;
  const float amount = r.roll_amount * static_cast<float>(sign);
  const float phase = static_cast<float>(double{*kRollTiltPhaseScale} * static_cast<double>(amount));
  const float angle = *kRollTiltAmplitude * static_cast<float>(std::sin(static_cast<double>(phase)));
  math::ApplyRotationZ(m, angle);
}

void StepShake(PlayerRecord& r) {
  // Written as a negated comparison so that a NaN amplitude also leaves the shake alone.
  if (!(std::fabs(float{r.shake_amplitude}) >= *kShakeThreshold)) return;
  // Counting from 0, two calls raise the counter to 2, the third flips the amplitude and leaves
  // the counter at 1, and from then on a flip comes every second call.
  if (r.shake_frames >= kShakeFlipFrames) {
    r.shake_amplitude = r.shake_amplitude * *kMinusOne;
    r.shake_frames = 0;
  }
  r.shake_frames = r.shake_frames + 1;
}

}  // namespace

void BuildPlayerWorldMatrix(PlayerRecord& r) {
  for (int i = 0; i < 16; ++i) r.model_matrix[i] = (*math::IdentityMatrix)[static_cast<size_t>(i)];
  const GuestPtr<be_f32> m = GuestPtrTo(&r.model_matrix[0]);
  math::ApplyTranslationXYZ(m, r.display_position[0], r.display_position[1], r.display_position[2]);
  const float s = *kShakeOffsetScale * r.shake_amplitude;
  math::ApplyTranslationXYZ(m, s, s, s);
  math::ApplyRotationY(m, r.display_rotation[1]);
  math::ApplyRotationX(m, r.display_rotation[0]);
  math::ApplyRotationZ(m, r.display_rotation[2]);
  ApplyRollTilt(r, m);
  const float scale = r.model_scale;
  if (!(scale == *math::kOne)) {
    // Only elements 0-2, 4-6 and 8-10 are scaled, so the translation keeps its size.
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) r.model_matrix[4 * row + col] = r.model_matrix[4 * row + col] * scale;
    }
  }
  // Stepped after the matrix is built, so a flip shows in the next matrix. A second build in the
  // same frame would speed up the shake.
  StepShake(r);
}

void UpdatePlayerMotion(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  const int32_t state = r.state;
  const int32_t previous = r.previous_state;
  // Stored before the state routine runs, so a change made by that routine still differs on the
  // next update and resets sub_state then.
  r.previous_state = state;
  if (state != previous) r.sub_state = 0;
  UpdatePlayerSpinMode(record);
  RunState(record, previous);
  UpdatePlayerDirectionalClip(record);
  r.scalar_d2 = Length(r.vector_d);
  r.body_offset_length = Length(r.body_offset);
  BuildPlayerWorldMatrix(r);
  UpdatePlayerLate(record);
}

}  // namespace korvend::player
