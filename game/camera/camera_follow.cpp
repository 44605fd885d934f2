/*
 * Computes where the camera's eye and target should be relative to the player. MainCameraPlace
 * sets them in one step, while MainCameraFollow eases them from their values of the previous
 * frame, so a placement should come before the first follow. Both collect player values in a
 * FollowScratch in guest memory, settle the eye, derive the lead and roll from it, and finish with
 * UpdateTargetOffset, which turns these into the target.
 */
#include "game/camera/camera_follow.h"

#include "game/camera/image_constants_camera.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/player/player_vector_queries.h"
#include "game/player/player_record_queries.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>

namespace korvend::camera {
namespace {

// The guest floats the player accessors and the matrix builders work on.
struct FollowScratch {
  math::Matrix44Constant matrix;
  be_f32 point[4];
  be_f32 floor, ceiling;
  be_f32 low, middle, high;
  be_f32 vector_c[3];
  be_f32 vector_e[3];
};

template <typename T>
player::FloatOut Out(const GuestStackScratch& scratch, T FollowScratch::*field) {
  // The field's byte offset in the host view is added to the scratch's guest address, giving the
  // accessors a guest pointer to the same float.
  const FollowScratch& s = *scratch.as<FollowScratch>();
  const auto offset = reinterpret_cast<const uint8_t*>(&(s.*field)) - reinterpret_cast<const uint8_t*>(&s);
  return player::FloatOut(scratch.address() + static_cast<uint32_t>(offset));
}

// The player's height held between floor and ceiling, the floor tested first.
float ClampedHeight(float y, float floor, float ceiling) {
  if (y < floor) y = floor;
  // Testing the ceiling last lets it win when the limits cross: y 5 with floor 10 and ceiling 8
  // becomes 10, then 8.
  if (y > ceiling) y = ceiling;
  return y;
}

// TargetOffset = Rz(RollOffsetScale x RollOffset) applied to (LeadX, LeadY,
// 0, 1); TargetPosition = P + TargetOffset.
void UpdateTargetOffset(MainCameraWork& work, const float p[3], const GuestStackScratch& scratch) {
  // Reads lead_x, lead_y and roll_offset from the work area, so callers must update these three
  // first.
  FollowScratch& s = *scratch.as<FollowScratch>();
  s.matrix = *math::IdentityMatrix;
  const player::FloatOut matrix = Out(scratch, &FollowScratch::matrix);
  math::ApplyRotationZ(matrix, work.settings.roll_offset_scale * work.roll_offset);
  s.point[0] = work.lead_x;
  s.point[1] = work.lead_y;
  s.point[2] = *math::kZero;
  s.point[3] = *math::kOne;
  const player::FloatOut point = Out(scratch, &FollowScratch::point);
  math::TransformVectorByMatrix(matrix, point, point);
  for (int i = 0; i < 3; ++i) {
    work.target_offset[i] = s.point[i];
    work.target_position[i] = p[i] + s.point[i];
  }
}

// The follow rates scaled by the selector between the low, middle and high
// values, and the eye's lateral lag; a middle value of 0 leaves both out.
void ApplyRatesAndLag(MainCameraWork& work, const FollowScratch& s, float& rx, float& ry) {
  const float middle = s.middle;
  const float step = tasks::GetFrameStepFactor();
  const float divisor = middle * step * *FollowRateScale;
  // Both values are divisors below, so a zero returns with the rates and the eye unchanged. The
  // warning is logged only once, as this could recur every frame.
  if (middle == 0.0f || divisor == 0.0f) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      VELA_LOG("camera", spdlog::level::warn,
               "camera follow: player middle rate {} at frame step {} gives no rate scale or lag", middle, step);
    }
    return;
  }
  const float selector = player::PlayerGetScalarB();
  if (std::fabs(selector) >= *math::kEpsilon) {
    // Selector -1 gives low, 0 gives middle and 1 gives high. With low 4, middle 10, high 16 and
    // selector -0.5, v is 10 + 6 x -0.5 = 7, so both rates are multiplied by 0.7.
    const float v = selector < 0.0f ? middle + (middle - s.low) * selector : middle + (s.high - middle) * selector;
    rx *= v / middle;
    ry *= v / middle;
  }
  // Shifts the eye sideways before MainCameraFollow eases it, so the easing also works on the lag.
  // In roll-follow mode the shift has no effect, because eye x is then overwritten with the
  // player's.
  work.eye_position[0] = work.eye_position[0] - s.vector_e[0] * work.settings.lateral_lag_factor / divisor;
}

}  // namespace

void MainCameraPlace(MainCameraWork& work, const float p[3]) {
  GuestStackScratch scratch(sizeof(FollowScratch));
  FollowScratch& s = *scratch.as<FollowScratch>();
  player::PlayerGetHeightLimits(Out(scratch, &FollowScratch::floor), Out(scratch, &FollowScratch::ceiling),
                                player::FloatOut());
  player::PlayerGetVectorC(Out(scratch, &FollowScratch::vector_c));
  const CameraSettings& settings = work.settings;
  // Elevation is in radians. A distance of 10 at 0.5236 (30 degrees) puts the eye 5 up and about
  // 8.66 along z.
  const float rise = settings.distance * std::sin(settings.elevation.get());
  work.eye_position[0] = p[0];
  work.eye_position[1] = ClampedHeight(p[1], s.floor, s.ceiling) + rise;
  work.eye_position[2] = p[2] + settings.distance * std::cos(settings.elevation.get());
  for (int i = 0; i < 3; ++i) {
    // Offsets are measured from the player's real position, not the clamped height, so adding them
    // to `p` gives the eye back exactly.
    work.eye_offset[i] = work.eye_position[i] - p[i];
    work.current_eye_offset[i] = work.eye_offset[i];
  }
  work.roll_offset = s.vector_c[2];
  work.lead_x = *math::kZero;
  work.lead_y = settings.lead_factor_y * rise;
  UpdateTargetOffset(work, p, scratch);
  work.flags = work.flags | kCameraPlaced;
  // Has to follow UpdateTargetOffset, which computes the target_offset copied here.
  for (int i = 0; i < 3; ++i) work.current_target_offset[i] = work.target_offset[i];
}

void MainCameraFollow(MainCameraWork& work, const float p[3], float rate) {
  GuestStackScratch scratch(sizeof(FollowScratch));
  FollowScratch& s = *scratch.as<FollowScratch>();
  player::PlayerGetHeightLimits(Out(scratch, &FollowScratch::floor), Out(scratch, &FollowScratch::ceiling),
                                player::FloatOut());
  player::PlayerGetTripleC(Out(scratch, &FollowScratch::low), Out(scratch, &FollowScratch::middle),
                           Out(scratch, &FollowScratch::high));
  player::PlayerGetVectorE(Out(scratch, &FollowScratch::vector_e));
  player::PlayerGetVectorC(Out(scratch, &FollowScratch::vector_c));
  const CameraSettings& settings = work.settings;
  const bool roll_follow = (work.flags & kCameraRollFollow) != 0;

  // While a stage event is active the eye moves rigidly with the player, using the last
  // eye_offset; otherwise the eye is recomputed and the offset refreshed.
  if (stage_events::IsStageEventActive() == 0) {
    const float height_goal = ClampedHeight(p[1], s.floor, s.ceiling) +
                              settings.distance * std::sin(settings.elevation.get());
    const float depth_goal = p[2] + settings.distance * std::cos(settings.elevation.get());
    float rx = settings.follow_rate_x * rate;
    float ry = settings.follow_rate_y * rate;
    ApplyRatesAndLag(work, s, rx, ry);
    if (roll_follow) {
      work.eye_position[0] = p[0];
      work.eye_position[1] = height_goal;
    } else {
      // On contact the fixed rate replaces the height rate. It is set after ApplyRatesAndLag, so
      // neither `rate` nor the selector scales it.
      if (player::PlayerTestContactFlag() != 0) ry = *CameraFixedRate;
      // Closes a share of the gap each frame: from 10 towards 14 at 0.25 gives 11. Depth is not
      // eased but set to its goal below.
      work.eye_position[1] = work.eye_position[1] + (height_goal - work.eye_position[1]) * ry;
      work.eye_position[0] = work.eye_position[0] + (p[0] - work.eye_position[0]) * rx;
    }
    work.eye_position[2] = depth_goal;
    const float lag = work.eye_position[1] - height_goal;
    const float max_lag = settings.max_height_lag;
    // Keeps the eye within max_height_lag of its goal on either side: goal 14, limit 2 and eye 11
    // give a lag of -3, so the eye moves to 12. This must precede the offsets, which record the
    // bounded height.
    if (std::fabs(lag) > max_lag) work.eye_position[1] = height_goal + max_lag * (lag < *math::kZero ? -1.0f : 1.0f);
    for (int i = 0; i < 3; ++i) work.eye_offset[i] = work.eye_position[i] - p[i];
  } else {
    for (int i = 0; i < 3; ++i) work.eye_position[i] = p[i] + work.eye_offset[i];
  }

  // Roll and lead are updated during stage events too, from the eye position settled above.
  work.roll_offset = work.roll_offset + (s.vector_c[2] - work.roll_offset) * settings.roll_rate * rate;
  const float ex = work.eye_position[0] - p[0];
  const float ey = work.eye_position[1] - p[1];
  // Roll-follow takes the lead straight from the eye's offset; otherwise the lead eases towards
  // the same goal.
  if (roll_follow) {
    work.lead_y = settings.lead_factor_y * ey;
    work.lead_x = settings.lead_factor_x * ex;
  } else {
    work.lead_y = work.lead_y + (settings.lead_factor_y * ey - work.lead_y) * settings.lead_rate_y * rate;
    work.lead_x = work.lead_x + (settings.lead_factor_x * ex - work.lead_x) * settings.lead_rate_x * rate;
  }
  UpdateTargetOffset(work, p, scratch);
}

}  // namespace korvend::camera
