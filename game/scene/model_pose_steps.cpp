/*
 * Advances a model instance's pose floats, either from the owner's motion inputs or from the
 * owner's own node overrides. In the default step the motion response runs before the type's step,
 * because type 3 reads the speed ratio and cross value just stored. The reset returns the floats
 * to rest values chosen by type. Smoothed values live in the pose array between updates, so each
 * step continues from where the last one stopped.
 */
#include "game/scene/model_pose_steps.h"

#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/model_motion_steps.h"
#include "game/scene/model_mount_matrix.h"
#include "game/tasks/frame_timer.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::scene {
namespace {

// PartMount axis flags of the first mount: the axis the pivot turns about.
constexpr uint32_t kMountAxisX = 0x2;
constexpr uint32_t kMountAxisY = 0x4;
constexpr uint32_t kMountAxisZ = 0x8;
constexpr int32_t kPivotNode = 3;

float Fma(float a, float b, float c) { return std::fma(a, b, c); }

// Takes the float's byte offset in the instance, a multiple of 4 from 20 to 64: offset 44 is
// element 6.
float Pose(const ModelInstance& instance, int32_t offset) { return instance.pose[(offset - 20) / 4]; }
void SetPose(ModelInstance& instance, int32_t offset, float value) { instance.pose[(offset - 20) / 4] = value; }

// a + (b - a) * rate, rounded once.
float Follow(float a, float b, float rate) { return Fma(b - a, rate, a); }

float Magnitude(float v) { return v < *math::kZero ? -v : v; }

// The instance must have a type entry, which the callers test first; the record returned may still
// be null.
GuestPtr<TypeParams> MotionRecord(const ModelInstance& instance) {
  return GuestPtr<TypeParams>{instance.type_entry->params};
}

// The side target of the blend mode: A until the side angle passes the blend
// start, then a blend towards the cross input on the angle's side.
float BlendedSide(const ModelUpdateParams& params, float a, float b) {
  const float zero = *math::kZero;
  const float one = *math::kOne;
  const float side = params.angles[2];
  if (!(Magnitude(side) > *kBlendStart)) return a;
  float w = (Magnitude(side) - *kBlendStart) * *kBlendScale;
  if (!(w >= zero)) w = zero;
  if (w > one) w = one;
  const float s = side < zero ? -b : b;
  // With a = 0.8, b = 0.4, w = 0.25 and a negative side angle this gives 0.6 - 0.1 = 0.5.
  return (one - w) * a + w * s;
}

// Mixes the input with a push of size s, negative for a positive direction and positive otherwise.
// Below the threshold s is one and the result is -1 or 1 whatever a is; at an amount of one, s is
// zero and a passes unchanged. With s = 0.25, a = 0.8 and a positive direction the result is 0.6 -
// 0.25 = 0.35.
float AssistedMain(const ModelUpdateParams& params, float a) {
  const float one = *math::kOne;
  const float amount = params.assist_amount;
  const float s = amount < *kAssistThreshold ? one : (one - amount) * *kAssistScale;
  const float t = params.assist_direction > *math::kZero ? -s : s;
  return a * (one - s) + t;
}

// Advances the spin of types 12 and 14 and takes whole steps off it until it
// is back within the limit. An angle the step cannot reduce any more (not
// finite, or too large for the step to change it) is restarted at zero.
void StepSpin(ModelInstance& instance) {
  const float frames = static_cast<float>(tasks::ScaleByFrameFactorToInt(*math::kOne));
  float angle = Fma(frames, *kPoseSpinRate, Pose(instance, 60));
  // Subtracting steps instead of clamping keeps the remainder: were limit and step both 100, 250
  // would become 150 and then 50.
  while (angle > *kPoseSpinLimit) {
    const float reduced = angle - *kPoseSpinStep;
    if (!(reduced < angle)) {
      VELA_LOG("scene", spdlog::level::warn, "Model spin angle {} cannot be reduced by {}; restarted at zero", angle,
               static_cast<float>(*kPoseSpinStep));
      angle = *math::kZero;
      break;
    }
    angle = reduced;
  }
  SetPose(instance, 60, angle);
}

// A record replaces the whole entry, flags included, so the later of two records for one node
// wins, and unnamed nodes keep their entries. Only -1 ends the list; other negative ids are
// skipped with a warning.
void CopyOwnerOverrides(ModelInstance& instance, GuestPtr<NodeOverride> list) {
  const NodeOverride* record = list.get();
  for (int32_t i = 0; i < kOwnerOverrideLimit; ++i, ++record) {
    const int32_t node = record->node_id;
    if (node == -1) return;
    // The instance holds records 0..64 only; past them lies the transform slot.
    if (node < 0 || node >= kSpriteModelNodeIdCount) {
      VELA_LOG("scene", spdlog::level::warn,
               "Owner override list 0x{:08X}: record {} names node {} outside 0..64; skipped", list.address(), i, node);
      continue;
    }
    instance.overrides[node] = *record;
  }
  VELA_LOG("scene", spdlog::level::warn, "Owner override list 0x{:08X}: no end marker within {} records; stopped",
           list.address(), kOwnerOverrideLimit);
}

}  // namespace

void UpdateModelMotionResponse(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  if (!instance || !params) return;
  ModelInstance& inst = *instance;
  const ModelUpdateParams& p = *params;
  const float one = *math::kOne;

  float ratio = one;
  float damping = one;
  if (p.speed > *math::kZero) {
    // Speed 3 gives a ratio of 0.25. The floor limits only the damping of the inputs; +44 receives
    // the bare ratio. Zero or negative speed leaves both at one.
    ratio = one / (p.speed + one);
    damping = *kDampingFloor > ratio ? float{*kDampingFloor} : ratio;
  }
  const float a = p.main_input * damping;
  const float b = p.cross_input * damping;

  float main = a;
  float side = a;
  if (p.response_mode == 0u) {
    side = BlendedSide(p, a, b);
  } else {
    main = AssistedMain(p, a);
    side = main;
  }

  SetPose(inst, 44, ratio);
  // Stored unsmoothed and negated, while +24, +28 and +32 close a fixed share of their gap per
  // call, whatever the frame time.
  SetPose(inst, 20, -b);
  SetPose(inst, 28, Follow(Pose(inst, 28), main, *kResponseRate));
  SetPose(inst, 24, Follow(Pose(inst, 24), side, *kResponseRate));
  SetPose(inst, 32, Follow(Pose(inst, 32), main, *kResponseRate));
  SetPose(inst, 64, Magnitude(p.speed));
}

void UpdateModelType3State(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  if (!instance || !params) return;
  ModelInstance& inst = *instance;
  const float rate = FrameStepRate();
  SetPose(inst, 48, Follow(Pose(inst, 48), Pose(inst, 44), *math::kCentringFactor));
  StepFadeLevel(inst, *params, rate);
  // +20 holds the negated cross input, so +36 restores its sign: a damped input of 0.5 is -0.5 in
  // +20 and 0.5 in +36.
  const float cross = Pose(inst, 20);
  SetPose(inst, 36, -cross);
  SetPose(inst, 40, cross * *kMirrorScale);
}

void UpdateModelInstanceTypeState(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  if (!instance || !params) return;
  UpdateModelMotionResponse(instance, params);
  ModelInstance& inst = *instance;
  // An instance without a type entry has still had its motion response by now; only the type's
  // step is left out.
  if (!inst.type_entry) return;
  switch (static_cast<int32_t>(inst.type)) {
    case 1:
    case 40:
      StepModelSpeedBlend(instance, params);
      break;
    case 2:
    case 41:
      StepModelFade(instance, params);
      break;
    case 3:
    case 42:
      UpdateModelType3State(instance, params);
      break;
    case 12:
    case 14:
      StepSpin(inst);
      break;
    case 15:
      SetPose(inst, 56, *kType15Pivot);
      break;
    case 16:
      if (GuestPtr<TypeParams> record = MotionRecord(inst)) {
        SetPose(inst, 56, Follow(Pose(inst, 56), record->high_speed, *kType16PivotRate));
      }
      break;
    default:
      break;
  }
}

void ResetModelMotionState(GuestPtr<ModelInstance> instance) {
  if (!instance) return;
  ModelInstance& inst = *instance;
  const float zero = *math::kZero;
  // The same six floats the motion response writes, so its smoothing restarts from zero.
  for (int32_t offset : {20, 24, 28, 32, 44, 64}) SetPose(inst, offset, zero);
  if (!inst.type_entry) return;
  const GuestPtr<TypeParams> record = MotionRecord(inst);
  switch (static_cast<int32_t>(inst.type)) {
    case 1:
    case 40:
      // Without a record, none of this type's own floats is touched.
      if (!record) break;
      SetPose(inst, 56, record->idle_speed);
      for (int32_t offset : {40, 36, 48, 52}) SetPose(inst, offset, zero);
      break;
    case 2:
    case 41:
      SetPose(inst, 52, zero);
      break;
    case 3:
    case 42:
      for (int32_t offset : {40, 36, 48, 52}) SetPose(inst, offset, zero);
      break;
    case 12:
    case 14:
      SetPose(inst, 60, zero);
      break;
    case 15:
      SetPose(inst, 56, *kType15Pivot);
      break;
    case 16:
      if (record) SetPose(inst, 56, record->idle_speed);
      break;
    default:
      break;
  }
}

void ApplyOwnerNodeOverrides(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  if (!instance || !params || !instance->type_entry) return;
  ModelInstance& inst = *instance;
  const ModelUpdateParams& p = *params;
  // The copy must come first, since the pivot angle below is read from the table it fills. With no
  // list, the entries already there are used.
  if (p.overrides) CopyOwnerOverrides(inst, p.overrides);
  SetPose(inst, 64, Magnitude(p.speed) * p.pose_scale);

  if (!inst.parts) return;
  const be_f32* angles = inst.overrides[kPivotNode].angles;
  // Y is used when there is no mount. Otherwise the bits of the mount's first word are tested in
  // the order X, Y, Z: 0xC picks Y, and a word with none of the three leaves +56 as it was.
  const be_f32* source = &angles[1];
  if (const uint32_t mount = inst.parts->mounts; mount != 0u) {
    const uint32_t axes = *GuestRecord<be_u32>(mount);
    if ((axes & kMountAxisX) != 0u) {
      source = &angles[0];
    } else if ((axes & kMountAxisY) != 0u) {
      source = &angles[1];
    } else if ((axes & kMountAxisZ) != 0u) {
      source = &angles[2];
    } else {
      return;
    }
  }
  SetPose(inst, 56, *source);
}

}  // namespace korvend::scene
