/*
 * Turns an instance's pose floats and its type's parameters into joint angles in the node override
 * table; two of the three variants then draw the model with it. A draw call lets its routine write
 * the table first, then passes the table and the node list of the requested mode to
 * DrawModelPartList. The variants share the computed terms and the limb angles, and differ in
 * which nodes take which term. Nodes a routine does not name keep their earlier entries.
 */
#include "game/scene/model_pose_routines.h"

#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_part_list.h"

#include <cstddef>

namespace korvend::scene {
namespace {

// The pose inputs I20..I64 by offset.
struct PoseInputs {
  // Field iN is the float at byte offset N, element (N - 20) / 4 of the pose array, so i44 is
  // pose[6].
  float i20, i24, i28, i32, i36, i40, i44, i48, i52, i56;
};

PoseInputs ReadPose(const ModelInstance& instance) {
  const be_f32* p = instance.pose;
  return {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]};
}

const TypeParams* ParamsOf(GuestPtr<ModelInstanceTypeEntry> entry) {
  if (!entry) return nullptr;
  const uint32_t params = entry->params;
  return params ? GuestRecord<TypeParams>(params) : nullptr;
}

// The quantities the three routines share; products left to right, each
// rounded to single precision.
struct PoseTerms {
  float a, b, g, c, h, d, e;
};

// Terms b, g, c and h grow with the square of I44: I36 = 0.5, p52 = 40 and I44 = 0.5 give b = 20 *
// 0.5 * 0.5 = 5. Only a uses I44 with a lower bound of k1.
PoseTerms ComputeTerms(const PoseInputs& in, const TypeParams& p) {
  const float zero = *math::kZero;
  const float k1 = *kPoseFactor;
  PoseTerms t{};
  const float i44_floor = in.i44 < k1 ? k1 : in.i44;
  const float p56 = p.p56;
  t.a = in.i32 * ((p56 * i44_floor) * in.i48);
  const float p52 = p.p52;
  const float p48 = p.p48;
  t.b = in.i36 > zero ? ((in.i36 * p52) * in.i44) * in.i44 : zero;
  t.g = in.i40 > zero ? ((in.i40 * p48) * in.i44) * in.i44 : zero;
  // Routine C tests I36 alone, for both of its terms.
  t.c = in.i36 > zero ? ((p52 * in.i36) * in.i44) * in.i44 : zero;
  t.h = in.i36 > zero ? ((p48 * in.i40) * in.i44) * in.i44 : zero;
  const float s = in.i28 * float{p.p60};
  // The sign of I28 decides which of the pair gets the plain product s: d when it is positive,
  // with e scaled by the double factor; otherwise e, with d scaled by k1.
  if (in.i28 > zero) {
    t.d = s;
    t.e = static_cast<float>(static_cast<double>(s) * double{*kPoseDoubleFactor});
  } else {
    t.d = s * k1;
    t.e = s;
  }
  return t;
}

// Nodes 5, 6, 7, 9 and 10: the same in all three routines.
void SetLimbAngles(ModelInstance& instance, const PoseInputs& in, const TypeParams& p) {
  const float p32 = p.p32;
  const float p36 = p.p36;
  // I20 turns nodes 5 and 6 alike, I28 turns them in opposite directions: p32 * I28 = 5 and p36 *
  // I20 = 4 give 9 and -1.
  SetNodeAngleX(instance, 5, p32 * in.i28 + p36 * in.i20);
  SetNodeAngleX(instance, 6, p36 * in.i20 - p32 * in.i28);
  SetNodeAngleX(instance, 7, float{p.p40} * in.i52);
  SetNodeAngleY(instance, 9, float{p.p28} * in.i24);
  SetNodeAngleY(instance, 10, float{p.p28} * in.i24);
}

void SetOverridesA(ModelInstance& instance, const TypeParams& p) {
  const float zero = *math::kZero;
  const PoseInputs in = ReadPose(instance);
  const PoseTerms t = ComputeTerms(in, p);
  SetNodeAngleY(instance, 3, in.i56);
  SetNodeAngleY(instance, 4, -in.i56);
  SetLimbAngles(instance, in, p);
  SetNodeAngleX(instance, 8, float{p.p44} * in.i52);
  // Zero is written rather than the node skipped, so that an angle left there earlier does not
  // persist.
  SetNodeAngleX(instance, 11, zero);
  SetNodeAngleX(instance, 12, t.b);
  SetNodeAngleX(instance, 14, zero);
  SetNodeAngleX(instance, 15, t.b);
  SetNodeAngleX(instance, 19, t.g);
  SetNodeAngleX(instance, 22, t.g);
  // Splits a by sign so that neither node turns by a positive angle: a = -3 gives -3 and 0, a = 3
  // gives 0 and -3.
  SetNodeAngleX(instance, 25, t.a < zero ? t.a : zero);
  SetNodeAngleX(instance, 26, t.a > zero ? -t.a : zero);
}

void SetOverridesB(ModelInstance& instance, const TypeParams& p) {
  const float zero = *math::kZero;
  const PoseInputs in = ReadPose(instance);
  const PoseTerms t = ComputeTerms(in, p);
  SetLimbAngles(instance, in, p);
  SetNodeAngleX(instance, 11, zero);
  SetNodeAngleX(instance, 14, zero);
  SetNodeAngleX(instance, 17, t.d);
  SetNodeAngleX(instance, 18, -t.e);
  SetNodeAngleX(instance, 27, zero);
  SetNodeAngleX(instance, 28, zero);
}

void SetNodeAngle(ModelInstance& instance, int32_t node, int32_t axis, uint32_t flag, float angle) {
  NodeOverride& entry = instance.overrides[node];
  // The flag joins those already set, so the entry's other axes, translation, hiding and level
  // stay in force.
  entry.flags = uint32_t{entry.flags} | flag;
  entry.angles[axis] = angle;
}

using OverrideRoutine = void (*)(ModelInstance&, const TypeParams&);

void DrawPosedModel(ModelInstance& instance, int32_t mode, OverrideRoutine routine) {
  // With owner overrides, or without type parameters, the table is drawn just as it stands.
  if (!(uint32_t{instance.flags} & kModelOwnerOverrides)) {
    if (const TypeParams* params = ParamsOf(instance.type_entry)) routine(instance, *params);
  }
  DrawModelPartList(GuestPtr<SpriteModelNode>(ModelNodeList(instance, mode)), GuestPtrTo(&instance.overrides[0]),
                    instance.level);
}

}  // namespace

void SetNodeAngleX(ModelInstance& instance, int32_t node, float angle) {
  SetNodeAngle(instance, node, 0, kNodeOverrideAngleX, angle);
}
void SetNodeAngleY(ModelInstance& instance, int32_t node, float angle) {
  SetNodeAngle(instance, node, 1, kNodeOverrideAngleY, angle);
}
void SetNodeAngleZ(ModelInstance& instance, int32_t node, float angle) {
  SetNodeAngle(instance, node, 2, kNodeOverrideAngleZ, angle);
}

uint32_t ModelNodeList(const ModelInstance& instance, int32_t mode) {
  const uint32_t model = instance.model.address();
  if (model == 0) return 0;
  // Reads the 4-byte guest address at lists[mode], so mode must be a valid index. A zero there
  // makes DrawModelPartList draw nothing.
  return *GuestRecord<be_u32>(model + offsetof(SpriteModel, lists) + 4 * static_cast<uint32_t>(mode));
}

void DrawPosedModelA(ModelInstance& instance, int32_t mode) { DrawPosedModel(instance, mode, SetOverridesA); }

void DrawPosedModelB(ModelInstance& instance, int32_t mode) { DrawPosedModel(instance, mode, SetOverridesB); }

// Does not look at the owner-override flag: the nodes named here are overwritten whatever it
// holds. Without an entry or its parameters the table stays unchanged.
void BuildPoseOverridesC(ModelInstance& instance, GuestPtr<ModelInstanceTypeEntry> entry) {
  const TypeParams* params = ParamsOf(entry);
  if (!params) return;
  const TypeParams& p = *params;
  const PoseInputs in = ReadPose(instance);
  const PoseTerms t = ComputeTerms(in, p);
  SetLimbAngles(instance, in, p);
  // Uses p40, so node 8 turns exactly as node 7 does; variant A takes p44 here.
  SetNodeAngleX(instance, 8, float{p.p40} * in.i52);
  SetNodeAngleX(instance, 11, t.c);
  SetNodeAngleX(instance, 12, t.c);
  SetNodeAngleX(instance, 14, t.c);
  SetNodeAngleX(instance, 15, t.c);
  SetNodeAngleX(instance, 17, t.d);
  SetNodeAngleX(instance, 18, -t.e);
  SetNodeAngleX(instance, 19, t.h);
  SetNodeAngleX(instance, 22, t.h);
  SetNodeAngleX(instance, 25, t.d);
  SetNodeAngleX(instance, 26, -t.e);
}

}  // namespace korvend::scene
