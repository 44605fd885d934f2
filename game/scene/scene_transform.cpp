/*
 * Turns placement fields and key-framed curves into matrices on the shared matrix stack.
 * ApplySceneObjectTransform restarts the top from the identity, so it has to come before
 * ApplySceneNodeTransform, which multiplies a node and its link chain onto whatever the top holds.
 * Both sample their curves through EvaluateAnimCurve. TransformPointInPlace stays apart from the
 * stack and works on the matrix it is given.
 */
#include "game/scene/scene_transform.h"

#include "game/draw/image_constants_draw.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstddef>

namespace korvend::scene {
namespace {

constexpr uint32_t kPivotFromSize = 0x4000000;
constexpr uint32_t kPivotFromWidth = 0x10000000;
constexpr uint16_t kNodeFacesView = 0x2000;
constexpr int32_t kFacedView = 1;

// Node curves: NodeAnimRecord's eight and NodeAnim3DRecord's eight.
enum NodeCurve { kAnchorX, kAnchorY, kPositionX, kPositionY, kRotationZ, kScaleX, kScaleY };
// Indices into the second curve array, which a node has only when anim3d is nonzero. Curve
// multiplies them by the record size, so their order is the storage order.
enum Node3DCurve { kAnchorZ, kDepth, kRotationX1, kRotationY1, kRotationZ1, kRotationX2, kRotationY2, kScaleZ };

// With two or more keys the block holds all n times first, then n pairs of value and tangent. For
// n = 3 the times lie at +0, +4 and +8, the first pair at +12 and +16, and the second value at
// +20.
float KeyTime(uint32_t keys, uint32_t i) { return GuestRecord<be_f32>(keys + 4 * i)->get(); }
float KeyValue(uint32_t keys, uint32_t n, uint32_t i) { return GuestRecord<be_f32>(keys + 4 * n + 8 * i)->get(); }
float KeyTangent(uint32_t keys, uint32_t n, uint32_t i) {
  return GuestRecord<be_f32>(keys + 4 * n + 8 * i + 4)->get();
}

// The last key whose time is at or before t, for T[0] < t < T[n-1].
uint32_t FindKey(uint32_t keys, uint32_t n, float t) {
  uint32_t lo = 0;
  uint32_t hi = n;
  uint32_t mid = lo + (hi - lo) / 2;
  // Key lo stays at or before t and key hi after it, with n counting as past the end; mid equals
  // lo once they are neighbours. For times 0, 10, 20, 30 and t = 12, mid = 2 lowers hi to 2, mid =
  // 1 raises lo to 1, and 1 is the answer.
  while (mid > lo) {
    if (KeyTime(keys, mid) <= t) {
      lo = mid;
    } else {
      hi = mid;
    }
    mid = lo + (hi - lo) / 2;
  }
  return lo;
}

// Curve `index` of a curve array at guest address `curves`.
float Curve(uint32_t curves, uint32_t index, float t) {
  return EvaluateAnimCurve(GuestPtr<data::AnimCurve>(curves + index * sizeof(data::AnimCurve)), t);
}

// The z-rotation sign: one, times the mirror factor per mirror flag.
float MirrorSign(uint32_t flags) {
  const float mirror = kMirrorFactor->get();
  float m = math::kOne->get();
  // With both flags the factor enters twice, so two sign flips cancel and the turn keeps its
  // sense.
  if (flags & kSceneObjectMirrorX) m = mirror;
  if (flags & kSceneObjectMirrorY) m = m * mirror;
  return m;
}

// Turns the top towards view 1's position, the view current before restored.
void FaceView1() {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> point(scratch.address());
  for (uint32_t i = 0; i < 3; ++i) point[i] = math::kZero->get();
  // PopView runs only after a push that succeeded. When the push fails the point is still zero,
  // and the top is turned towards the origin instead.
  if (views::PushView(kFacedView)) {
    views::GetViewPosition(point);
    views::PopView();
  }
  math::MatrixAimAt(point);
}

void LoadTop(float (&to)[16]) {
  const be_f32* m = math::MatrixTop();
  for (int i = 0; i < 16; ++i) to[i] = m[i];
}

void StoreTop(const float (&from)[16]) {
  be_f32* m = math::MatrixTop();
  for (int i = 0; i < 16; ++i) m[i] = from[i];
}

// A node's own steps after its first translation, every angle signed and
// mirrored as the stack's calls took them.
struct NodeSteps {
  // ApplySceneNodeTransform fills these by position, so reordering the fields would feed values to
  // the wrong steps without a compile error. az and the anchors arrive unsigned because
  // RunNodeSteps applies their signs itself.
  float rx1, ry1, rz1, az, rx2, ry2, rz, sx, sy, sz, ax, ay;
};

KORVEND_FMA_CLONES void TranslateHostTop(float (&m)[16], float x, float y, float z) {
  math::matrix_steps::Translate(m, x, y, z);
}

KORVEND_FMA_CLONES void RotateHostTop(float (&m)[16], float ax, float ay, float az) {
  const math::SinCosValues x = math::SinCosOfAngle(ax);
  math::matrix_steps::RotateX(m, x.sin, x.cos);
  const math::SinCosValues y = math::SinCosOfAngle(ay);
  math::matrix_steps::RotateY(m, y.sin, y.cos);
  const math::SinCosValues z = math::SinCosOfAngle(az);
  math::matrix_steps::RotateZ(m, z.sin, z.cos);
}

KORVEND_FMA_CLONES void RunNodeSteps(float (&m)[16], const NodeSteps& s) {
  const float zero = math::kZero->get();
  // Steps multiply on the right, so a point meets them from last to first. The scale and the
  // second rotations therefore pivot on (ax, ay, az), the first rotations on (ax, ay, 0). With sz
  // = 1 and no rotations, a point at z = 5 with az = 2 goes to 3 and back to 5.
  RotateHostTop(m, s.rx1, s.ry1, s.rz1);
  math::matrix_steps::Translate(m, zero, zero, s.az);
  RotateHostTop(m, s.rx2, s.ry2, s.rz);
  math::matrix_steps::Scale(m, s.sx, s.sy, s.sz);
  math::matrix_steps::Translate(m, -s.ax, -s.ay, -s.az);
}

}  // namespace

float EvaluateAnimCurve(GuestPtr<data::AnimCurve> curve, float t) {
  const uint32_t n = curve->count;
  const uint32_t keys = curve->values;
  if (n == 0) return math::kZero->get();
  // A single key is stored as a bare value at +0, where longer curves keep their first time.
  if (n == 1) return GuestRecord<be_f32>(keys)->get();
  if (t <= KeyTime(keys, 0)) return KeyValue(keys, n, 0);
  // The negated comparison also catches a NaN t, which `t >= ...` would let through to the key
  // search.
  if (!(t < KeyTime(keys, n - 1))) return KeyValue(keys, n, n - 1);
  const uint32_t i = FindKey(keys, n, t);
  if (i >= n - 1) return KeyValue(keys, n, n - 1);
  const float t0 = KeyTime(keys, i);
  const float u = KeyTime(keys, i + 1) - t0;
  const float v0 = KeyValue(keys, n, i);
  // Keys out of order (or not numbers) leave no segment to divide by.
  if (!(u > 0.0f)) return v0;
  const float s = static_cast<float>(static_cast<double>(t) - static_cast<double>(t0)) / u;
  const float one = math::kOne->get();
  const float two = kHermiteTwo->get();
  const float three = draw::kDefaultLayer->get();
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights for s between 0 and 1. With the constants at 1, 2 and 3, s = 0.5 gives h00 =
  // h01 = 0.5, h10 = 0.125 and h11 = -0.125.
  const float h00 = two * s3 - three * s2 + one;
  const float h10 = s - (two * s2 - s3);
  const float h01 = three * s2 - two * s3;
  const float h11 = s3 - s2;
  const float a = std::fma(h10, KeyTangent(keys, n, i), h11 * KeyTangent(keys, n, i + 1));
  // Tangents are slopes per unit of time, so their sum is scaled by the segment length u. At s =
  // 0.5 with values 0 and 10, tangents 2 and 0 and u = 4, a is 0.25, b is 1 + 5 and the result is
  // 6.
  const float b = std::fma(a, u, h01 * KeyValue(keys, n, i + 1));
  return std::fma(h00, v0, b);
}

void ApplySceneObjectTransform(GuestPtr<SceneObject> object) {
  const SceneObject& o = *object;
  const uint32_t flags = o.flags;
  const float mirror = kMirrorFactor->get();
  float sx = o.scale[0];
  float sy = o.scale[1];
  if (flags & kSceneObjectMirrorX) sx = sx * mirror;
  if (flags & kSceneObjectMirrorY) sy = sy * mirror;
  const float m = MirrorSign(flags);

  const float fraction = kPivotFraction->get();
  const float w = static_cast<float>(o.width.get());
  const float h = static_cast<float>(o.height.get());
  float px = o.pivot[0];
  float py = o.pivot[1];
  // The size flag wins when both are set. The pivot's z comes from the object in either case.
  if (flags & kPivotFromSize) {
    px = fraction * w;
    py = fraction * h;
  } else if (flags & kPivotFromWidth) {
    px = fraction * w;
    py = h;
  }

  // Identity, translation, rotations Z, Y, X and scale in one pass.
  const be_f32 angles[3] = {o.rotation[0], o.rotation[1], m * o.rotation[2]};
  const be_f32 scale[3] = {sx, sy, o.scale[2]};
  math::MatrixLoadIdentity();
  be_f32* top = math::MatrixTop();
  math::TranslateRotateScaleMatrix(top, top, o.position, angles, scale);
  // Being the last step, this acts on a point first: the pivot moves to zero before scale and
  // rotation, and so lands exactly on the object's position.
  math::MatrixTranslate(-px, -py, -o.pivot[2].get());

  const GuestPtr<data::SceneModel> model = o.model;
  if (!model || model->curve_set == 0u) return;
  const uint32_t offsets = model->curve_set;
  const float t = o.time;
  const float x = Curve(offsets, 0, t);
  const float y = Curve(offsets, 1, t);
  const float z = Curve(offsets, 2, t);
  // The x and y curves are measured against a fraction of the size. With a fraction of 0.5, a
  // width of 200 and a curve value of 90, the shift is 100 - 90 = 10.
  math::MatrixTranslate(std::fma(fraction, w, -x), std::fma(fraction, h, -y), -z);
}

void ApplySceneNodeTransform(GuestPtr<SceneObject> object, GuestPtr<data::ModelNodeDesc> desc, float t) {
  if (!desc) return;
  const float m = MirrorSign(object->flags);
  // The linked node goes first, and before the curve test below, so a node without curves still
  // takes on its chain's transform. The recursion ends at a null link; a chain that closed on
  // itself would never end, a case the package check reports as kLinkChain.
  ApplySceneNodeTransform(object, GuestPtr<data::ModelNodeDesc>(desc->link), t);
  // A node without curves adds nothing of its own.
  if (desc->anim == 0u) return;
  const GuestPtr<data::NodeAnimRecord> record(desc->anim);
  const uint32_t a = record.address() + offsetof(data::NodeAnimRecord, curves);
  const float k = kAngleScale->get();
  const float px = Curve(a, kPositionX, t);
  const float py = Curve(a, kPositionY, t);
  const float ax = Curve(a, kAnchorX, t);
  const float ay = Curve(a, kAnchorY, t);
  const float rz = k * Curve(a, kRotationZ, t);
  const float sx = Curve(a, kScaleX, t);
  const float sy = Curve(a, kScaleY, t);

  const float zero = math::kZero->get();
  // These neutral values stand when there is no 3D record, leaving the translation, one Z
  // rotation, the scale and the anchor.
  float az = zero, d = zero, rx1 = zero, ry1 = zero, rz1 = zero, rx2 = zero, ry2 = zero;
  float sz = math::kOne->get();
  const uint32_t b = record->anim3d;
  if (b) {
    az = Curve(b, kAnchorZ, t);
    d = Curve(b, kDepth, t);
    rx1 = k * Curve(b, kRotationX1, t);
    ry1 = k * Curve(b, kRotationY1, t);
    rz1 = k * Curve(b, kRotationZ1, t);
    rx2 = k * Curve(b, kRotationX2, t);
    ry2 = k * Curve(b, kRotationY2, t);
    sz = Curve(b, kScaleZ, t);
  }

  // The steps run on a host copy of the top, written back once (or around
  // the turn towards the view, which reads the top): the same steps in the
  // same order give the guest matrix's bits.
  float top[16];
  LoadTop(top);
  TranslateHostTop(top, px, py, -d);
  // The flag has no effect without 3D curves. The turn comes after the node's translation, so it
  // aims from the node's own place, and before its rotations, which then count from the turned
  // axes.
  if (b && (desc->flags & kNodeFacesView)) {
    StoreTop(top);
    FaceView1();
    LoadTop(top);
  }
  // X and Y angles are negated whatever the mirror flags say; only the two Z angles take the
  // mirror sign.
  RunNodeSteps(top, {-rx1, -ry1, m * rz1, az, -rx2, -ry2, m * rz, sx, sy, sz, ax, ay});
  StoreTop(top);
}

void TransformPointInPlace(GuestPtr<be_f32> matrix, GuestPtr<be_f32> point) {
  float e[12];
  for (uint32_t i = 0; i < 12; ++i) e[i] = matrix[i];
  const float x = point[0];
  const float y = point[1];
  const float z = point[2];
  // The coordinates were copied out above, so writing one result does not disturb the next. The
  // rows nest their products differently, and that decides which product is rounded first; making
  // them uniform could change the low bits.
  point[0] = e[3] + std::fma(x, e[0], std::fma(e[1], y, z * e[2]));
  point[1] = e[7] + std::fma(e[6], z, std::fma(e[4], x, y * e[5]));
  point[2] = e[11] + std::fma(e[10], z, std::fma(e[8], x, y * e[9]));
}

}  // namespace korvend::scene
