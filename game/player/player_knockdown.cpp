/*
 * Carries a destroyed player's body from the throw to the restart. The sub-states are tried in
 * order inside one call, so a step that moves sub_state on lets the next run in the same frame.
 * state_timer limits the throw and effect_timer the effects after the impact; Tail ends every
 * call. The record owns the trail and wreck objects from their creation in Trail and Impact until
 * Settle releases them.
 */
#include "game/player/player_knockdown.h"

#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_calls.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/figures/brmv_points.h"
#include "game/flow/timed_effects.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/models/sprite_anim.h"
#include "game/player/image_constants_player_hits.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_flight_steps.h"
#include "game/player/player_hits.h"
#include "game/roster/roster.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/vibration_requests.h"
#include "generated/default/guest_thread.h"

#include <array>

namespace korvend::player {
namespace {

constexpr int32_t kRestartState = 5;
constexpr uint32_t kKnockSound = 0x100D0;
constexpr uint32_t kImpactSound = 0x10029;
constexpr int32_t kKnockClipEven = 170;
constexpr int32_t kKnockClipOdd = 169;
constexpr int32_t kDebrisGroup = 7;
constexpr int32_t kImpactGroup = 17;
constexpr uint32_t kTrailObject = 50;
constexpr uint32_t kWreckObject = 51;
constexpr uint32_t kTrailPoint = 4;
constexpr int32_t kImpactFrames = 120;
constexpr int32_t kTrailEndFrames = 100;
constexpr int32_t kWreckEndFrames = 60;
constexpr int32_t kImpactPadFrames = 80;
constexpr int32_t kKnockPadPriority = 3;
constexpr int32_t kImpactPadPriority = 4;
constexpr int32_t kPadSource = 0;
constexpr uint32_t kSettling = 0x20000000;
constexpr std::array<int32_t, 3> kDebrisIntervals{2, 4, 6};

// Everything a call hands the effect routines, on the guest stack.
struct KnockScratch {
  be_f32 clip_offset[3];
  be_f32 clip_turn[3];
  be_f32 base[3];
  be_f32 offset[3];
  be_f32 debris[3];
  be_f32 zero[3];
  be_f32 trail_point[3];
  be_f32 trail_scale[2];
  be_f32 wreck_scale[2];
  be_f32 settle_turn[3];
  effects::EffectTransformSource source;
};

uint32_t Addr(const be_f32* v) { return GuestPtrTo(v).address(); }
uint32_t ClipHandle(PlayerRecord& r) { return GuestPtrTo(&r.motion_clip).address(); }
bool WantsPad(const PlayerRecord& r) { return (r.flags & kPlayerPadFeedback) != 0u; }

// Sets every field, so nothing depends on what the scratch block held before. The source holds
// addresses, not copies, so the vectors must stay alive through the effect call; turn may be null
// and becomes address 0.
void SetSource(KnockScratch& s, const be_f32* position, const be_f32* turn, const be_f32* scale) {
  s.source.position = Addr(position);
  s.source.second = turn != nullptr ? Addr(turn) : 0u;
  s.source.factor = 0u;
  s.source.matrix = 0u;
  s.source.pair = Addr(scale);
  s.source.word = 0u;
}

uint32_t SourceAddress(KnockScratch& s) { return GuestPtrTo(&s.source).address(); }

void Start(PlayerRecord& r) {
  roster::RosterSetFlags(kRosterKnockedDown);
  r.knock_sound = audio::PlaySoundPlain(kKnockSound);
  const int32_t draw = math::RandomInt();
  models::BindSpriteAnim(ClipHandle(r), (draw & 1) == 0 ? kKnockClipEven : kKnockClipOdd);
  // Tail works out the throw's progress from the same kStepFactor; the two must stay equal for the
  // progress to run from 0 to 1.
  r.state_timer = tasks::ScaleByFrameFactorToInt(*kStepFactor);
  r.knock_velocity[0] = *math::kZero;
  r.knock_velocity[1] = *math::kZero;
  r.knock_velocity[2] = *kRangeLow;
  for (int i = 0; i < 3; ++i) {
    r.body_offset_start[i] = r.body_offset[i];
    r.spare_vector[i] = *math::kZero;
  }
  r.debris_timer = *math::kZero;
  if (WantsPad(r)) tasks::PostPadRequest(kPadSource, *kKnockRumbleLevel, r.state_timer, kKnockPadPriority, 0);
  r.sub_state = kKnockThrown;
}

void Damp(be_f32* v) {
  // Each call removes a fixed share, so the values shrink toward zero: with a share of 0.1, 10
  // becomes 9, then 8.1.
  for (int i = 0; i < 3; ++i) v[i] = v[i] - v[i] * *kAngleDamping;
}

void ShedDebris(PlayerRecord& r, KnockScratch& s) {
  r.debris_timer = r.debris_timer - *math::kOne;
  if (r.debris_timer > *math::kZero) return;
  const float spread = *kDebrisSpread;
  for (int i = 0; i < 3; ++i) s.debris[i] = r.display_position[i] + math::RandomFloatRange(-spread, spread);
  camera::SpawnEffectGroupDefault(kDebrisGroup, Addr(s.debris), Addr(s.zero));
  r.debris_timer = static_cast<float>(kDebrisIntervals[static_cast<size_t>(math::RandomIntRange(0, 2))]);
}

void Trail(PlayerRecord& r, KnockScratch& s) {
  s.trail_scale[0] = s.trail_scale[1] = *kDebrisEffectScale;
  SetSource(s, r.display_position, nullptr, s.trail_scale);
  figures::GetBrmvPointPosition(kTrailPoint, GuestPtrTo(s.trail_point));
  // A zero handle means no object yet: it is created on the first thrown frame and moved on the
  // following ones.
  if (r.trail_effect == 0u) {
    r.trail_effect = effects::CreateEffectObject(kTrailObject, -1, SourceAddress(s));
  } else {
    effects::ApplyObjectTransform(r.trail_effect, SourceAddress(s));
    effects::SetInstancePosition(r.trail_effect, Addr(s.trail_point));
  }
}

// The body thrown; true when the throw has ended.
bool Throw(RecordPtr record, KnockScratch& s) {
  PlayerRecord& r = *record;
  const uint32_t clip = ClipHandle(r);
  models::AdvanceSpriteAnim(clip, r.clip_rate);
  models::ApplySpriteAnimFrame(clip, Addr(s.clip_offset), Addr(s.clip_turn));
  // The clip is looped because a collision or the timer ends the throw, not the clip.
  if (models::IsSpriteAnimAtLastFrame(clip) != 0u) models::SetSpriteAnimPosition(clip, *math::kZero);
  for (int i = 0; i < 3; ++i) {
    r.display_rotation[i] = r.rotation[i] + s.clip_turn[i];
    r.display_position[i] = r.display_position[i] + r.knock_velocity[i];
  }
  r.knock_velocity[1] = r.knock_velocity[1] - tasks::ScaleByFrameRate(*kKnockGravity) * *kKnockGravityScale;
  for (int i = 0; i < 3; ++i) {
    // The displayed position is split into a base and an offset from it for the collision call; on
    // a hit it is put together again from both as that call left them.
    s.base[i] = r.display_origin[i] - r.body_offset[i];
    s.offset[i] = r.display_position[i] - s.base[i];
  }
  const int32_t hit = ResolvePlayerCollision(record, GuestPtrTo(s.base), GuestPtrTo(s.offset), GuestPtr<be_f32>(), *math::kOne);
  if (hit != 0) {
    for (int i = 0; i < 3; ++i) r.display_position[i] = s.base[i] + s.offset[i];
  }
  r.body_offset_start[0] = r.body_offset_start[0] * *kBodyOffsetDecayX;
  r.body_offset_start[1] = r.body_offset_start[1] * *kBodyOffsetDecayYZ;
  r.body_offset_start[2] = r.body_offset_start[2] * *kBodyOffsetDecayYZ;
  // body_offset is copied from body_offset_start each frame, so a change the collision call below
  // makes to it does not enter the next step of the decay.
  for (int i = 0; i < 3; ++i) r.body_offset[i] = r.body_offset_start[i];
  Damp(r.aim_angles);
  Damp(r.spin_values);
  for (int i = 0; i < 3; ++i) r.rotation[i] = r.aim_angles[i];
  ResolvePlayerCollision(record, GuestPtrTo(r.position), GuestPtrTo(r.body_offset), GuestPtr<be_f32>(), *math::kOne);
  ShedDebris(r, s);
  Trail(r, s);
  if (hit == 0 && r.state_timer > 0) return false;
  if (r.knock_sound != 0u) {
    audio::ReleaseObjectSound(GuestPtrTo(&r.knock_sound).address());
    r.knock_sound = 0u;
  }
  r.sub_state = kKnockImpact;
  return true;
}

void Impact(PlayerRecord& r, KnockScratch& s) {
  // body_offset is cleared first because it also serves as the zero vector handed to the impact
  // effect.
  for (int i = 0; i < 3; ++i) r.spare_vector[i] = r.body_offset[i] = *math::kZero;
  camera::SpawnEffectGroupDefault(kImpactGroup, Addr(r.display_position), Addr(r.body_offset));
  audio::PlaySound(kImpactSound);
  r.effect_timer = kImpactFrames;
  if (WantsPad(r)) tasks::PostPadRequest(kPadSource, *kImpactRumbleLevel, kImpactPadFrames, kImpactPadPriority, 0);
  if (r.wreck_effect == 0u) {
    s.wreck_scale[0] = s.wreck_scale[1] = *kStepFactor;
    SetSource(s, r.display_position, nullptr, s.wreck_scale);
    r.wreck_effect = effects::CreateEffectObject(kWreckObject, -1, SourceAddress(s));
  }
  r.sub_state = kKnockSettle;
}

void Release(be_u32& object) {
  effects::MarkInstanceUsed(object, 0);
  // The zero tells Settle that the object is gone, so it is neither moved nor released again.
  object = 0u;
}

void Settle(PlayerRecord& r, KnockScratch& s) {
  r.flags = r.flags | kSettling;
  // effect_timer starts at 120: both objects are moved down to 100, the trail is released at 99
  // and the wreck at 59.
  if (r.effect_timer < kTrailEndFrames) {
    if (r.trail_effect != 0u) Release(r.trail_effect);
    if (r.wreck_effect != 0u && r.effect_timer < kWreckEndFrames) Release(r.wreck_effect);
  } else {
    s.settle_turn[0] = *math::kZero;
    s.settle_turn[1] = *kMinorFactor;
    s.settle_turn[2] = *kSteerRate;
    s.wreck_scale[0] = s.wreck_scale[1] = *kStepFactor;
    SetSource(s, r.display_position, s.settle_turn, s.wreck_scale);
    for (be_u32* object : {&r.trail_effect, &r.wreck_effect}) {
      if (*object == 0u) continue;
      effects::ApplyObjectTransform(*object, SourceAddress(s));
      effects::SetInstancePosition(*object, Addr(s.zero));
    }
  }
  // A throw cut short by a hit leaves state_timer running, so both timers must be out before state
  // 5 takes over.
  if (r.effect_timer > 0 || r.state_timer > 0) return;
  for (int i = 0; i < 3; ++i) r.aim_angles[i] = *math::kZero;
  tasks::CancelPadRequest(kPadSource);
  r.state = kRestartState;
  roster::RosterClearFlags(kRosterKnockedDown);
}

// Every call: the aim angles damped and the speed factor eased toward its
// low end by the cube of the throw's progress.
void Tail(PlayerRecord& r) {
  // While the body is thrown, Throw has damped these angles already, so they shrink twice per
  // call.
  Damp(r.aim_angles);
  const int32_t n = tasks::ScaleByFrameFactorToInt(*kStepFactor);
  const float t = *math::kOne - static_cast<float>(int32_t{r.state_timer}) / static_cast<float>(n);
  float d = t >= 0.0f ? t : float{*math::kZero};
  if (!(d < *math::kOne)) d = *math::kOne;
  r.speed_factor_target = *kRangeLow;
  // At half the throw's time d is 0.5 and the factor covers 0.125 of what is left to kRangeLow;
  // with the timer out d is 1 and it arrives there.
  r.speed_factor = r.speed_factor + d * d * d * (*kRangeLow - r.speed_factor);
  flow::TriggerTimedEffect(0, 1);
}

}  // namespace

void UpdatePlayerKnockdown(RecordPtr record) {
  PlayerRecord& r = *record;
  // The timers step before the sub-states, so Settle sees the full 120 in the frame of the impact.
  if (r.state_timer > 0) r.state_timer = r.state_timer - 1;
  if (r.effect_timer > 0) r.effect_timer = r.effect_timer - 1;
  // The unsigned compare also rejects negative sub-states; outside 0..3 just the timers and Tail
  // run.
  if (static_cast<uint32_t>(int32_t{r.sub_state}) <= static_cast<uint32_t>(kKnockSettle)) {
    GuestStackScratch scratch(sizeof(KnockScratch));
    KnockScratch& s = *scratch.as<KnockScratch>();
    for (int i = 0; i < 3; ++i) s.clip_offset[i] = s.clip_turn[i] = s.zero[i] = *math::kZero;
    if (r.sub_state == kKnockStart) Start(r);
    // A throw still under way ends the call here; a finished one has moved sub_state on, so Impact
    // and Settle follow in the same frame.
    if (r.sub_state == kKnockThrown && !Throw(record, s)) {
      Tail(r);
      return;
    }
    if (r.sub_state == kKnockImpact) Impact(r, s);
    if (r.sub_state == kKnockSettle) Settle(r, s);
  }
  Tail(r);
}

}  // namespace korvend::player
