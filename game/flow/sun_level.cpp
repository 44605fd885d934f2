/*
 * Turns the angle between the default view and light entry 0 into a brightness level.
 * ComputeSunLevel maps the angle to a visibility from 0 to 1, derives an immediate and an adapted
 * level from it, and blends from the first to the second as an accumulator grows. Visibility,
 * accumulator and rate persist in the state record, so each call builds on the one before.
 */
#include "game/flow/sun_level.h"

#include "game/flow/image_constants_brightness.h"
#include "game/flow/image_constants_frame_draw.h"
#include "game/flow/image_constants_game_state.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/views/view_values.h"
#include "game/views/view_table.h"
#include "game/settings/image_constants_settings.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::flow {
namespace {

struct Vec3 {
  float x, y, z;
};

Vec3 ReadVec3(GuestPtr<const be_f32> v) { return {v[0], v[1], v[2]}; }

// Each fma rounds once, so the nesting order decides the last bits of the result.
float Dot(const Vec3& a, const Vec3& b) { return std::fma(a.z, b.z, std::fma(a.y, b.y, a.x * b.x)); }

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {std::fma(a.y, b.z, -(a.z * b.y)), std::fma(a.z, b.x, -(a.x * b.z)), std::fma(a.x, b.y, -(a.y * b.x))};
}

// The default view's looking direction, from its second matrix.
Vec3 ViewDirection(float zero) {
  GuestStackScratch matrix(16 * sizeof(be_f32));
  // Without a current view nothing is copied: the direction is then zero.
  std::memset(static_cast<void*>(matrix.as<be_f32>()), 0, 16 * sizeof(be_f32));
  // The default view is current only for the copy; the pop has to follow so that the caller's view
  // is current again.
  views::PushView(views::kDefaultViewId);
  views::CopyInverseViewMatrix(GuestPtr<be_f32>(matrix.address()));
  views::PopView();
  const be_f32* m = matrix.as<be_f32>();
  // With zero at 0 the first two columns drop out and the negated third column remains: an
  // identity matrix gives (0, 0, -1).
  return {std::fma(m[0] + m[1], zero, -m[2]), std::fma(m[4] + m[5], zero, -m[6]),
          std::fma(m[8] + m[9], zero, -m[10])};
}

// Light entry 0's direction, normalised, plus the offset vector.
Vec3 LightDirection() {
  const GuestPtr<LtetLightBlock> light = GetLtetEntryPayload(0, GuestPtr<LtetLightBlock>());
  const Vec3 u{light->direction[0], light->direction[1], light->direction[2]};
  const float inverse = 1.0f / std::sqrt(Dot(u, u));
  const auto& c = *kPointOffset;
  // The offset is added after normalising, so the result need not have unit length; Angle does not
  // rely on that.
  return {std::fma(u.x, inverse, c[0].get()), std::fma(u.y, inverse, c[1].get()), std::fma(u.z, inverse, c[2].get())};
}

// Cross length and dot product both scale with the vectors' lengths, so neither input needs
// normalising: (1,0,0) and (0,2,0) give atan2(2, 0), a right angle.
float Angle(const Vec3& a, const Vec3& b) {
  const Vec3 c = Cross(a, b);
  const float s = std::sqrt(Dot(c, c));
  const float t = Dot(a, b);
  return static_cast<float>(std::fabs(std::atan2(static_cast<double>(s), static_cast<double>(t))));
}

// How far out of view the light is: zero level within the full angle, unit
// level from the out angle on.
float OutOfView(float angle, const object_pool::SunLevelParams& p, float zero, float one) {
  // The parameters are in degrees, the angle in radians. With a full angle of 10 and an out angle
  // of 30, 20 degrees gives 0.5, 5 degrees gives 0 and 40 degrees gives 1.
  const float a0 = p.full_angle;
  const double quotient = static_cast<double>(std::fma(angle, kRadiansToDegrees->get(), -a0)) /
                          static_cast<double>(p.out_angle - a0);
  if (quotient < 0.0) return zero;
  const float x = static_cast<float>(quotient);
  return x >= one ? one : x;
}

}  // namespace

float AngleBetweenVectorsAtan2(GuestPtr<const be_f32> a, GuestPtr<const be_f32> b) {
  return Angle(ReadVec3(a), ReadVec3(b));
}

float ComputeSunLevel(GuestPtr<SunLevelState> s, GuestPtr<object_pool::SunLevelParams> params) {
  SunLevelState& state = *s;
  const object_pool::SunLevelParams& p = *params;
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  if (p.enable == 0) {
    state.visibility = zero;
    state.accumulator = zero;
    state.rate = zero;
    return one;
  }
  const float x = OutOfView(Angle(ViewDirection(zero), LightDirection()), p, zero, one);
  const float v = one - x;
  // The change must be taken before the stored visibility is overwritten.
  const float delta = v - state.visibility;
  state.visibility = v;
  // Each level fades to one as the visibility falls: level 3 at visibility 0.5 gives 2.
  const float r1 = std::fma(p.level - one, v, one);
  const float r2 = std::fma(p.adapted_level - one, v, one);

  float accumulator = state.accumulator;
  float rate = state.rate;
  // Without a level above one the adaptation starts over. Otherwise a change below the threshold
  // adds 1 per call, and a larger jump rescales the rate from the accumulator; if the rate is
  // still zero, the jump leaves it at zero and counting starts with the next smaller change.
  if (r1 <= one) {
    accumulator = zero;
    rate = zero;
  } else if (delta < settings::kOptionFloatC->get()) {
    rate = one;
  } else if (rate > zero) {
    rate = kSunJumpRateFactor->get() * accumulator;
  }
  accumulator = accumulator + rate;
  if (accumulator < zero) {
    accumulator = zero;
    rate = zero;
  }
  state.accumulator = accumulator;
  state.rate = rate;

  // An empty accumulator gives a power of 1 and q = 0, the immediate level. With a base of 2, for
  // example, an exponent of 1 gives q = 0.5, so levels 3 and 1.5 blend to 2.25.
  const float exponent = kBrightnessTimeStep->get() * (accumulator / p.adapt_time);
  const double power = std::pow(kAdaptPowerBase->get(), -static_cast<double>(exponent));
  float q = static_cast<float>(static_cast<double>(one) - power);
  if (q < 0.0f) q = zero;
  if (q >= one) q = one;
  return std::fma(r2 - r1, q, r1);
}

}  // namespace korvend::flow
