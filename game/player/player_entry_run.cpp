/*
 * Flies a record into the stage: speed builds up over a fixed time while the craft follows points
 * from the object pool, or climbs by itself when there is none. Each call ramps the speed, looks
 * up a point, blends towards it, and then settles the height and display position. course_index
 * remembers the followed point between calls, with -1 for none, and course_blend smooths a switch
 * to another point. When entry_frames runs out, control passes to the flight state.
 */
#include "game/player/player_entry_run.h"

#include "game/audio/sound_calls.h"
#include "game/camera/main_camera_task.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/pool_player_motion.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_motion.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr int32_t kEntryStart = 0;
constexpr int32_t kEntryRunning = 1;
constexpr int32_t kFlightState = 2;

float Frames(float seconds) { return static_cast<float>(tasks::ScaleByFrameFactorToInt(seconds)); }
float Lerp(float a, float b, float t) { return std::fmaf(b - a, t, a); }

void StartEntry(PlayerRecord& r) {
  const float zero = *math::kZero;
  r.wait_ramp = zero;
  const int32_t frames = tasks::ScaleByFrameFactorToInt(*kEntryDuration);
  for (int i = 0; i < 3; ++i) r.display_position[i] = r.position[i];
  r.course_blend = zero;
  r.entry_frames = frames;
  // Marks that no point is followed yet, which makes the first one found take the path without
  // roll.
  r.course_index = -1;
  for (int i = 0; i < 3; ++i) {
    r.display_rotation[i] = zero;
    r.spin_values[i] = zero;
    r.rotation[i] = zero;
    r.aim_angles[i] = zero;
  }
  r.held_steer_x = zero;
  r.held_steer_y = zero;
  r.roll_input_state = 0;
  // Moves on to the running sub-state, so this setup is done once per entry.
  r.sub_state = r.sub_state + 1;
  audio::PlaySound(kEntryRunCue);
}

void RampLeverAndSpeed(PlayerRecord& r) {
  const float one = *math::kOne;
  if (r.wait_ramp < one) {
    const float progress = r.wait_ramp + one / Frames(*kEntryDuration);
    r.wait_ramp = progress < one ? progress : one;
  }
  r.entry_frames = r.entry_frames - 1;
  // Runs from near -1 up to 0 as the ramp fills. It can raise the speed factor but never lowers
  // it, so a higher value already present is kept.
  const float t = r.wait_ramp - one;
  if (t > r.speed_factor) r.speed_factor = t;
  const float minimum = r.motion_params.words[kCruiseSpeed];
  const float normal = r.motion_params.words[kSideSpeed];
  // Blends between the two speeds: a factor of -1 gives the minimum and 0 gives the normal speed.
  // With 2 and 5, a factor of -0.5 gives 3.5.
  r.forward_speed = std::fmaf(-(minimum - normal), r.speed_factor, normal);
  r.body_offset[0] = *math::kZero;
  r.body_offset[1] = *math::kZero;
  // Forward is towards negative Z.
  r.body_offset[2] = -float{r.forward_speed};
}

// The pool point ahead of the drift point into q; a lost entry is looked up
// again with any entry, and a new one restarts the fade.
int32_t FindPoolPoint(PlayerRecord& r, be_f32* q, uint32_t q_address) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* g = scratch.as<be_f32>();
  g[0] = r.course_anchor[0] + *math::kZero;
  g[1] = r.course_anchor[1] + *math::kZero;
  // Looks one frame of travel ahead, so the point found is where the record should be after this
  // step.
  g[2] = r.course_anchor[2] - r.forward_speed;
  for (int i = 0; i < 3; ++i) q[i] = *math::kZero;
  const GuestPtr<be_f32> point(scratch.address());
  const GuestPtr<be_f32> out(q_address);
  int32_t n = object_pool::ComputeTask11Vector(point, r.course_index, out);
  if (r.course_index >= 0 && n < 0) {
    n = object_pool::ComputeTask11Vector(point, -1, out);
    if (n >= 0) r.course_blend = *math::kOne;
    // Stores the result even when the second lookup fails; the index is then negative and the next
    // point found counts as a first one.
    r.course_index = n;
  }
  return n;
}

void FadeOntoPoint(PlayerRecord& r, be_f32* q) {
  if (!(r.course_blend > *math::kZero)) return;
  // Takes one second's worth of frames to fall from one to zero. At 60 frames, the first step
  // leaves about 0.983, so the record moves about 0.017 of the way to the point.
  const float blend = r.course_blend - *math::kOne / Frames(*math::kOne);
  r.course_blend = blend < *math::kZero ? float{*math::kZero} : blend;
  const float b = *math::kOne - r.course_blend;
  q[0] = Lerp(r.position[0], q[0], b);
  q[1] = Lerp(r.position[1], q[1], b);
  // Forward travel keeps the record's own speed during the fade instead of being pulled to the
  // point.
  q[2] = r.position[2] + r.body_offset[2];
}

void MoveTo(PlayerRecord& r, const be_f32* q) {
  r.body_offset[2] = q[2] - r.position[2];
  r.body_offset[1] = q[1] - r.position[1];
  r.body_offset[0] = q[0] - r.position[0];
  // Height alone is applied to the position here; the X and Z movement stays in body_offset, which
  // UpdatePlayerDistance adds to the drift point.
  r.position[1] = r.position[1] + r.body_offset[1];
}

// No pool point: a record below the floor climbs by one margin per climb
// time; the translation stays at the floor or over the record.
float HeightWithoutPoint(PlayerRecord& r, float lift) {
  const float floor = r.motion_params.words[kRiseCeiling];
  if (r.position[1] < floor) {
    be_f32 q[3] = {r.position[0], r.position[1], r.position[2]};
    // With a margin of 10 and 50 climb frames this rises by 0.2 per call, stopping at the floor.
    const float climbed = q[1] + float{r.motion_params.words[kHeightMargin]} / Frames(*kEntryClimbTime);
    q[1] = climbed < floor ? climbed : floor;
    r.body_offset[1] = q[1] - r.position[1];
    // q still holds the record's own X and Z, so both offsets become zero and the forward movement
    // set earlier is cancelled while climbing.
    r.body_offset[2] = q[2] - r.position[2];
    r.body_offset[0] = q[0] - r.position[0];
    r.position[1] = r.position[1] + r.body_offset[1];
  }
  return r.position[1] < floor ? floor + lift : r.position[1] + lift;
}

void FollowRoll(PlayerRecord& r) {
  const float normal = r.motion_params.words[kSideSpeed];
  float ratio = r.body_offset[0] / normal;
  // Limits the sideways movement to between minus one and one times the normal speed, so a far-off
  // point cannot tilt the craft beyond its full angle.
  if (ratio < *kMinusOne) {
    ratio = *kMinusOne;
  } else if (!(ratio < *math::kOne)) {
    ratio = *math::kOne;
  }
  r.display_rotation[0] = r.rotation[0];
  // Closes a fixed fraction of the gap on each call, so the roll trails the sideways movement
  // smoothly.
  const float roll = std::fmaf(ratio - r.spin_values[1], *kEntryRollFollow, r.spin_values[1]);
  r.spin_values[1] = roll;
  r.spin_values[0] = roll;
  const float tilt = -(roll * r.motion_params.words[kRollAngleFactor]);
  r.rotation[2] = tilt;
  r.aim_angles[2] = tilt;
  const float yaw = *kEntryYawDisplay * (roll * r.motion_params.words[kYawAngleFactor]);
  r.rotation[1] = yaw;
  r.aim_angles[1] = yaw;
  r.display_rotation[2] = r.rotation[2];
  r.display_rotation[1] = r.rotation[1];
}

float HeightWithPoint(GuestPtr<PlayerRecord> record, const be_f32* q, int32_t n, float lift) {
  PlayerRecord& r = *record;
  MoveTo(r, q);
  // The first point can be far from the record, so a local record's camera is placed anew and the
  // roll is left alone for this frame.
  if (r.course_index < 0) {
    if ((r.flags & kPlayerLocal) != 0) camera::MainCameraResetPlacement();
    r.course_index = n;
  } else {
    FollowRoll(r);
  }
  const float low = float{r.motion_params.words[kRiseCeiling]} - float{r.motion_params.words[kHeightMargin]};
  return low > r.position[1] ? low + lift : r.position[1] + lift;
}

void EndEntry(PlayerRecord& r) {
  if (r.entry_frames > 0) return;
  r.state = kFlightState;
  r.recovery_timer = tasks::ScaleByFrameFactorToInt(r.recovery_scale * *kEntryEndFactor);
  // This count is what StepInputHold runs down once flight has begun.
  r.hold_countdown = tasks::ScaleByFrameFactorToInt(*kEntryEndFactor);
}

}  // namespace

void StepPlayerStateOne(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  if (r.sub_state != kEntryStart && r.sub_state != kEntryRunning) return;
  if (r.sub_state == kEntryStart) StartEntry(r);
  // Also runs in the call that started the entry, so that call already uses up one entry frame.
  RampLeverAndSpeed(r);
  GuestStackScratch q_scratch(3 * sizeof(be_f32));
  be_f32* q = q_scratch.as<be_f32>();
  const int32_t n = FindPoolPoint(r, q, q_scratch.address());
  // Must come before the height step, which moves the record onto whatever q holds.
  FadeOntoPoint(r, q);
  const float lift = std::fmaf(r.wait_ramp, *kEntryLiftSlope, *kEntryLiftBase);
  const float height = n < 0 ? HeightWithoutPoint(r, lift) : HeightWithPoint(record, q, n, lift);
  r.display_position[1] = height;
  // The same lift that raises the display also pushes it back along Z, and it changes as the ramp
  // fills.
  r.display_position[2] = r.position[2] + lift;
  EndEntry(r);
}

}  // namespace korvend::player
