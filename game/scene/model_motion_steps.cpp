/*
 * Steps the pose values that depend on the owner's motion. The speed-blend step picks a target
 * speed from the type's parameters, moves the kept speed towards it and derives the other values
 * from the result; the fade step moves just the fade level. Both share StepFadeLevel, and state
 * carries over between frames in the instance's pose array.
 */
#include "game/scene/model_motion_steps.h"

#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_model_update.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/tasks/frame_timer.h"
#include "game/text/image_constants_text.h"

#include <cmath>

namespace korvend::scene {
namespace {

// One rounding, as the console's fused multiply-add.
float Fma(float a, float b, float c) { return std::fma(a, b, c); }

// Offsets are byte offsets that start at 20 for pose[0], in steps of 4: 52 gives (52 - 20) / 4 =
// 8, so pose[8].
float Pose(const ModelInstance& instance, int32_t offset) { return instance.pose[(offset - 20) / 4]; }
void SetPose(ModelInstance& instance, int32_t offset, float value) { instance.pose[(offset - 20) / 4] = value; }

// e limited to 0 .. full; a NaN stays as it is.
float LimitLoad(float e, float full) {
  if (e < *math::kZero) return *math::kZero;
  if (e > full) return full;
  return e;
}

// The speed the type settles at for the owner's drive, or for its load when
// the drive is not positive.
float TargetSpeed(const TypeParams& r, const ModelUpdateParams& params) {
  const float full = *math::kOne;
  const float d = params.drive;
  if (d > *math::kZero) {
    // Grows with the square of the drive: a drive of 0.5 goes a quarter of the way from high_speed
    // to full_drive_speed.
    return Fma((r.full_drive_speed - r.high_speed) * d, d, r.high_speed);
  }
  const float w = *math::kCentringFactor * (full + params.speed);
  if (r.low_load_limit > w) {
    // The load's relative distance below the limit, times the gain, blends from idle_speed to
    // low_speed. With limit 0.4, load 0.3 and gain 2, e is 2 * 0.1 / 0.4 = 0.5, halfway between
    // them. At the limit e is 0, so the speed does not jump there.
    const float e = LimitLoad(r.response_gain * (r.low_load_limit - w) / r.low_load_limit, full);
    return Fma(-(r.idle_speed - r.low_speed), e, r.idle_speed);
  }
  if (w > r.high_load_limit) {
    // The same blend on the upper side, towards high_speed, measured against the room left between
    // the limit and full load.
    const float e = LimitLoad(r.response_gain * (w - r.high_load_limit) / (full - r.high_load_limit), full);
    return Fma(r.high_speed - r.idle_speed, e, r.idle_speed);
  }
  return r.idle_speed;
}

}  // namespace

float FrameStepRate() {
  const int32_t frames = tasks::ScaleByFrameFactorToInt(*math::kOne);
  return frames == 0 ? float{*math::kZero} : *math::kOne / static_cast<float>(frames);
}

void StepFadeLevel(ModelInstance& instance, const ModelUpdateParams& params, float rate) {
  // Both speeds must be under their limits to count as still; otherwise the level falls.
  const bool still = params.speed_b < *math::kZero && params.speed < *kStillSpeed;
  const float target = still ? float{*math::kOne} : float{*math::kZero};
  const float level = Pose(instance, 52);
  if (target > level) {
    const float raised = Fma(rate, *sprites::kSpriteGridTwo, level);
    // A step that would overshoot lands exactly on the target, so the level comes to rest instead
    // of swinging around it.
    SetPose(instance, 52, raised > target ? target : raised);
  } else if (level > target) {
    const float lowered = Fma(-rate, *text::kTabAdvanceScale, level);
    SetPose(instance, 52, lowered < target ? target : lowered);
  }
}

void StepModelFade(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  if (!instance || !params) return;
  StepFadeLevel(*instance, *params, FrameStepRate());
}

void StepModelSpeedBlend(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  // The type needs a parameter record; without one no value is touched, the fade level included.
  if (!instance || !params || !instance->type_entry || instance->type_entry->params == 0u) return;
  ModelInstance& inst = *instance;
  const ModelUpdateParams& p = *params;
  const TypeParams& record = *GuestRecord<TypeParams>(inst.type_entry->params);
  const float rate = FrameStepRate();
  const float target = TargetSpeed(record, p);

  const float speed = Pose(inst, 56);
  // A negative kept speed takes the target at once; otherwise a fixed fraction of the gap is
  // closed on each call.
  SetPose(inst, 56, speed < *math::kZero ? target : Fma(target - speed, *kSpeedFollowFraction, speed));

  const float factor = Pose(inst, 48);
  // Below the threshold +48 closes in on +44, above it +48 decays towards zero. The test uses the
  // target, not the followed speed.
  if (*flow::kDepthFadeStart > target) {
    SetPose(inst, 48, Fma(Pose(inst, 44) - factor, *math::kCentringFactor, factor));
  } else {
    SetPose(inst, 48, Fma(-factor, *kFactorDecay, factor));
  }

  StepFadeLevel(inst, p, rate);

  const float source = Pose(inst, 20);
  // Reads the speed stored above, so it must come after that step. Under the floor +36 mirrors +20
  // with its sign turned; from the floor up it is zero.
  SetPose(inst, 36, Pose(inst, 56) >= *kSpeedFloor ? float{*math::kZero} : -source);
  SetPose(inst, 40, *kMirrorScale * source);
}

}  // namespace korvend::scene
