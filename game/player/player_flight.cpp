/*
 * Runs one frame of flight for a record: steering targets become smoothed steering, that becomes a
 * frame velocity, and the velocity is corrected and then applied. StepPlayerStateTwo drives the
 * helpers in a fixed order, and they hand results on mostly through the record (held steering,
 * spin_values, aim_angles, rotation). The velocity sits in guest memory because the separation and
 * collision steps take guest pointers and may rewrite it before ApplyVelocity reads it. Only the
 * height is added to the position here; the x and z motion is left in body_offset and
 * velocity_copy.
 */
#include "game/player/player_flight.h"

#include "game/app_modes/app_mode_record.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/object_pool/ground/pool_player_motion.h"
#include "game/player/course_steering.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_flight_steps.h"
#include "game/player/player_roll.h"
#include "game/settings/input_settings.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr uint32_t kInputHold = 0x00002000;
constexpr int32_t kRollingMode = 2;
constexpr int32_t kPlayAppMode = 7;
constexpr int kSensitivityWord = 3;  // +16 of the user's input record

// Guest space for the values the flight hands to its callees.
struct FlightScratch {
  be_f32 targets[3];
  be_f32 velocity[3];
  be_f32 pool_point[3];
  be_f32 matrix[16];
  be_f32 forward[4];
  be_f32 angles[2];
};

// The factors of one frame.
struct FlightFactors {
  float special_gain;     // aD
  float special_forward;  // aC
  float roll_fade;        // aI
  float gain_h;           // g0
  float gain_v;           // g1
  float idle_gain;        // bg
};

float Sign(float v) { return v < *math::kZero ? -1.0f : 1.0f; }
// A NaN fails the first test and passes the second, so it comes out as one and the result stays in
// range.
float Clamp(float v) {
  if (v < *kMinusOne) return *kMinusOne;
  if (!(v < *math::kOne)) return *math::kOne;
  return v;
}
// A t above one would overshoot b, which is why Factors and Steer cap the rescaled idle gain with
// AtMostOne.
float Lerp(float a, float b, float t) { return std::fmaf(b - a, t, a); }
float AtMostOne(float v) { return v > *math::kOne ? float{*math::kOne} : v; }
float Param(const PlayerRecord& r, int word) { return r.motion_params.words[word]; }
float SingleSine(float v) { return static_cast<float>(std::sin(static_cast<double>(v))); }

// One outside a roll. Within it the value falls linearly from one as roll_amount grows from zero,
// is zero in the middle, and climbs from zero again past kRollExitStart.
float RollFade(const PlayerRecord& r) {
  if (r.mode_b != kRollingMode) return *math::kOne;
  const float m = r.roll_amount;
  if (m < *kRollEntryEnd) return *math::kOne - m * *kRollEntrySlope;
  if (m > *kRollExitStart) return (m - *kRollExitStart) * *kRollExitSlope;
  return *math::kZero;
}

// The user's setting counts only in app mode 7, where 0 and 2 pick the low and the high factor and
// other values give one.
float SensitivityFactor() {
  if (app_modes::GetAppMode() != kPlayAppMode) return *math::kOne;
  const uint32_t setting = settings::GetUserSettingsRecord(0)->values[kSensitivityWord];
  if (setting == 0) return *kSettingFactorLow;
  if (setting == 2) return *kSettingFactorHigh;
  return *math::kOne;
}

FlightFactors Factors(PlayerRecord& r) {
  FlightFactors f{};
  const bool special = (r.flags & kPlayerStatus) != 0;
  f.special_gain = special ? Param(r, kSpecialSpeedFactor) : float{*math::kOne};
  f.special_forward = special ? Param(r, kSpecialForwardFactor) : float{*math::kOne};
  f.roll_fade = RollFade(r);
  const float setting = SensitivityFactor();
  f.gain_h = Param(r, kBendGain) * f.special_gain * setting;
  f.gain_v = Param(r, kPitchGain) * f.special_gain * setting;
  f.idle_gain = f.gain_h;
  // Holding steer_idle at the limit stops it growing through a long idle stretch. Only the
  // sideways gain changes here; gain_v stays as it is.
  if (!(r.steer_idle < *kIdleLimit)) {
    r.steer_idle = *kIdleLimit;
    f.idle_gain = AtMostOne(f.gain_h * *kIdleGainFactor);
  }
  return f;
}

// The factor blends between three speeds: -1 gives kCruiseSpeed, 0 gives kSideSpeed, and 1 gives
// kMaxSpeed times top_speed_scale. With a side speed of 10 and a cruise speed of 6, a factor of
// -0.5 gives 10 + 0.5 x (6 - 10) = 8.
void StepSpeed(PlayerRecord& r) {
  const float v = r.speed_factor;
  const float normal = Param(r, kSideSpeed);
  if (v < *math::kZero) {
    r.forward_speed = normal - v * (Param(r, kCruiseSpeed) - normal);
  } else {
    r.forward_speed = normal + v * (r.top_speed_scale * Param(r, kMaxSpeed) - normal);
  }
}

void Steer(PlayerRecord& r, const FlightFactors& f, float t1, float t2) {
  // Past kRollSteerEnd the targets steer again, even while mode_b still says rolling.
  const bool rolling = r.mode_b == kRollingMode && r.roll_amount < *kRollSteerEnd;
  if (rolling) {
    if (r.roll_amount < *kRollSwingEnd) {
      r.held_steer_x = Lerp(r.held_steer_x, Sign(r.roll_sign) * *kRollSwingTarget, f.idle_gain);
    } else {
      // The later part of the roll leads the sideways steering back toward roll_kept_steer, saved
      // in the last frame that the targets steered.
      r.held_steer_x = Lerp(r.held_steer_x, r.roll_kept_steer, AtMostOne(f.idle_gain * *kSettingFactorHigh));
    }
    const float w = r.held_steer_y;
    // Pulls the held pitch toward zero, harder the smaller roll_fade is. With w 0.5, gain_v 0.2
    // and roll_fade 0 it becomes 0.5 - 0.1 = 0.4; with roll_fade 1 it stays 0.5.
    r.held_steer_y = w + f.gain_v * (-w * (*math::kOne - f.roll_fade));
  } else {
    r.held_steer_x = Lerp(r.held_steer_x, t1, f.idle_gain);
    r.held_steer_y = Lerp(r.held_steer_y, t2, f.gain_v);
    r.roll_kept_steer = r.held_steer_x;
  }
  // The clamp comes first because the spin values below chase these two.
  r.held_steer_x = Clamp(r.held_steer_x);
  r.held_steer_y = Clamp(r.held_steer_y);
  const float h = r.held_steer_x;
  const float w = r.held_steer_y;
  be_f32* s = r.spin_values;  // yaw, roll, pitch values
  s[2] = s[2] + *kPitchYawSmoothing * (f.gain_v * (w - s[2]));
  s[1] = s[1] + *kRollSmoothing * (f.idle_gain * (h - s[1]));
  s[0] = s[0] + *kPitchYawSmoothing * (f.idle_gain * (h - s[0]));
  // This bit bypasses the smoothing: the clamped targets overwrite held and spin values alike, so
  // the angles follow the input in the same frame.
  if ((r.flags & kInputHold) != 0) {
    const float x = Clamp(t1);
    const float y = Clamp(t2);
    r.held_steer_x = x;
    s[1] = x;
    s[0] = x;
    r.held_steer_y = y;
    s[2] = y;
  }
}

// The climb cut by the soft zone of width n beyond ceiling and floor.
float LimitClimb(const PlayerRecord& r, float h, float o, float n) {
  const float ceiling = Param(r, kCeiling);
  const float floor = Param(r, kRiseCeiling);
  if (h + o > ceiling && o > *math::kZero) {
    const float p = h - ceiling;
    // More than n beyond the ceiling, a further climb is dropped whole. A move back toward the
    // band has the other sign and never enters this branch.
    if (p > n) return *math::kZero;
    // At a height 2 beyond the ceiling with n 5, a climb of 10 is first cut to 10 x (1 - 2/5) = 6,
    // then to 3, so that the frame ends exactly n beyond.
    o = o * (*math::kOne - p / n);
    if (p + o > n) o = n - p;
  } else if (h + o < floor && o < *math::kZero) {
    const float p = floor - h;
    if (p > n) return *math::kZero;
    o = o * (*math::kOne - p / n);
    if (p - o > n) o = p - n;
  }
  return o;
}

// The height the frame ends at after the soft limits and the vertical cut.
float LimitHeight(const PlayerRecord& r, float h, float dy) {
  const float ceiling = Param(r, kCeiling);
  const float floor = Param(r, kRiseCeiling);
  float y = h + dy;
  // k scales the part beyond a limit and varies with the steered pitch. With a ceiling of 100, a
  // proposed height of 104 and k 0.5 the frame ends at 102.
  const float k = std::fabs(float{r.spin_values[2]}) * *kLimitSoftnessSlope + *kLimitSoftnessBase;
  if (y > ceiling) {
    y = ceiling + (y - ceiling) * k;
    if (!(std::fabs(y - ceiling) > *kSnapDistance)) y = ceiling;
  } else if (y < floor) {
    y = floor + (y - floor) * k;
    if (!(std::fabs(y - floor) > *kSnapDistance)) y = floor;
  }
  const float d = y - h;
  const float limit = Param(r, kVerticalLimit);
  const float margin = Param(r, kHeightMargin);
  // The per-frame cut holds near the band, or anywhere during contact. Farther out without contact
  // the step keeps its full size.
  const bool in_band = y > floor - margin && y < ceiling + margin;
  if (std::fabs(d) > limit && (in_band || (r.flags & kPlayerContact) != 0)) y = h + Sign(d) * limit;
  return y;
}

void BuildVelocity(PlayerRecord& r, const FlightFactors& f, be_f32* v) {
  be_f32* s = r.spin_values;
  r.aim_angles[0] = s[2] * Param(r, kPitchAngleFactor);
  r.aim_angles[1] = -(s[0] * Param(r, kYawAngleFactor));
  r.aim_angles[2] = -(s[1] * Param(r, kRollAngleFactor));
  const float n = std::fabs(s[2] * Param(r, kHeightMargin));
  float o = f.special_gain * (SingleSine(r.aim_angles[0]) * (r.forward_speed * Param(r, kClimbRatio)));
  float e = f.special_gain * (s[1] * r.forward_speed);
  if ((r.flags & kInputHold) != 0) e = e + r.side_overshoot;
  const float h = r.position[1];
  o = LimitClimb(r, h, o, n);
  const float t = r.clip_rate;
  v[0] = r.vector_f[0] + (r.impulse[0] + t * e);
  v[1] = (t * o + r.impulse[1]) + r.vector_f[1];
  v[2] = r.impulse[2] + (f.special_forward * -float{r.forward_speed}) * t;
  // An impulse acts for one frame, so it is cleared as soon as it has been added.
  for (be_f32& c : r.impulse) c = *math::kZero;
  // LimitHeight works on absolute heights, so h is taken off again to leave a step. Running it
  // last puts the impulse and vector_f under the limits too.
  v[1] = LimitHeight(r, h, v[1]) - h;
}

// vx is read after the collision step has had its chance to rewrite it, and zero counts as
// positive. The yaw and roll aim angles are derived again because BuildVelocity set them from the
// older spin values and ApplyVelocity reads them next.
void SwingToContact(PlayerRecord& r, float vx) {
  const float c = Sign(vx);
  be_f32* s = r.spin_values;
  s[0] = Lerp(s[0], c, *kContactBlend);
  r.aim_angles[1] = -(s[0] * Param(r, kYawAngleFactor));
  s[1] = Lerp(s[1], c, *kContactBlend);
  r.aim_angles[2] = -(s[1] * Param(r, kRollAngleFactor));
}

void ApplyVelocity(PlayerRecord& r, const be_f32* v) {
  r.position[1] = r.position[1] + v[1];
  for (int i = 0; i < 3; ++i) {
    // body_offset still holds the last frame's velocity here, so the difference must be taken
    // before the next statement overwrites it.
    r.vector_d[i] = v[i] - r.body_offset[i];
    r.body_offset[i] = v[i];
  }
  const float h = r.position[1];
  const float ceiling = Param(r, kCeiling);
  const float floor = Param(r, kRiseCeiling);
  float x = *math::kZero;
  if (h > ceiling || h < floor) {
    const float e = h > ceiling ? h - ceiling : floor - h;
    x = e / Param(r, kHeightMargin);
    if (x < *math::kZero) x = *math::kZero;
    if (!(x < *math::kOne)) x = *math::kOne;
  }
  // x is the overshoot as a share of the margin, kept within zero and one. At 5 beyond the
  // ceiling, with a margin of 10 and a reduction of 0.4, the pitch is shown at 1 - 0.4 x 0.5 = 0.8
  // of its angle.
  r.pitch_display = *math::kOne - Param(r, kPitchReduction) * x;
  r.rotation[0] = r.pitch_display * r.aim_angles[0];
  r.rotation[1] = r.aim_angles[1] * *kPitchYawSmoothing;
  r.rotation[2] = r.roll_angle + r.aim_angles[2];
}

// While a roll fades in or out the heading is the forward direction of pitch
// and yaw turned by the roll angle.
void FadeRollHeading(PlayerRecord& r, FlightScratch& s) {
  const GuestPtr<be_f32> m = GuestPtrTo(&s.matrix[0]);
  for (int i = 0; i < 16; ++i) s.matrix[i] = (*math::IdentityMatrix)[static_cast<size_t>(i)];
  math::ApplyRotationY(m, r.rotation[1]);
  math::ApplyRotationX(m, r.rotation[0]);
  for (int i = 0; i < 3; ++i) s.forward[i] = -float{s.matrix[4 * i + 2]};
  s.forward[3] = *math::kZero;
  // The matrix starts over because the forward vector already carries pitch and yaw; only the roll
  // is still to be applied.
  for (int i = 0; i < 16; ++i) s.matrix[i] = (*math::IdentityMatrix)[static_cast<size_t>(i)];
  math::ApplyRotationZ(m, r.roll_angle);
  const GuestPtr<be_f32> forward = GuestPtrTo(&s.forward[0]);
  math::TransformVectorByMatrix(m, forward, forward);
  s.angles[0] = r.rotation[0];
  s.angles[1] = r.rotation[1];
  math::VectorToAngles(forward, GuestPtrTo(&s.angles[0]));
  r.rotation[0] = s.angles[0];
  r.rotation[1] = s.angles[1];
}

void Publish(PlayerRecord& r) {
  for (int i = 0; i < 3; ++i) {
    r.display_position[i] = r.position[i];
    r.display_rotation[i] = r.rotation[i];
    r.velocity_copy[i] = r.body_offset[i];
  }
}

}  // namespace

void StepPlayerStateTwo(RecordPtr record) {
  PlayerRecord& r = *record;
  DetectPlayerRoll(record);
  GuestStackScratch scratch(sizeof(FlightScratch));
  FlightScratch& s = *scratch.as<FlightScratch>();
  s.targets[0] = r.axis_a;
  s.targets[1] = r.axis_b;
  s.targets[2] = r.speed_factor_target;
  ComputeCourseSteering(record, GuestPtrTo(&s.targets[0]), GuestPtrTo(&s.targets[1]), GuestPtrTo(&s.targets[2]));
  const float t1 = s.targets[0];
  const float t2 = s.targets[1];
  if (std::fabs(t1) < *kIdleThreshold) {
    r.steer_idle = r.steer_idle + *math::kOne;
  } else {
    r.steer_idle = *math::kZero;
  }
  // Factors must follow the idle count above, since it compares and caps steer_idle, and
  // everything after it uses its gains.
  const FlightFactors f = Factors(r);
  StepSpeed(r);
  Steer(r, f, t1, t2);
  BuildVelocity(r, f, s.velocity);
  const GuestPtr<be_f32> velocity = GuestPtrTo(&s.velocity[0]);
  ComputePeerSeparation(record, velocity);
  for (be_f32& c : s.pool_point) c = *math::kZero;
  const int32_t n = object_pool::ComputeTask11Vector(GuestPtrTo(&r.course_anchor[0]), -1, GuestPtrTo(&s.pool_point[0]));
  // A negative result means there is no pool point to pass, so the collision step gets a null
  // target.
  const GuestPtr<be_f32> pool = n >= 0 ? GuestPtrTo(&s.pool_point[0]) : GuestPtr<be_f32>{};
  if (ResolvePlayerCollision(record, GuestPtrTo(&r.position[0]), velocity, pool, f.special_gain) != 0) {
    SwingToContact(r, s.velocity[0]);
  }
  ApplyVelocity(r, s.velocity);
  if (!(f.roll_fade == *math::kOne)) FadeRollHeading(r, s);
  Publish(r);
}

}  // namespace korvend::player
