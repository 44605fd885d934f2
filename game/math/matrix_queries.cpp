/*
 * Reads points, directions, axis lengths and angles out of a 4x4 matrix, mostly the top of the
 * current stack, and rebuilds that top in place. Inputs are loaded into host floats before the
 * arithmetic, and most results leave through one write helper. Nothing here pushes or pops, so a
 * pointer to the top stays good through a whole function. MatrixAimAt joins the parts: it saves
 * position and column lengths, clears the rotation, then turns and rescales the same slot.
 */
#include "game/math/matrix_queries.h"

#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_steps.h"
#include "game/math/point_transform.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/math_functions.h"

#include <cmath>

namespace korvend::math {
namespace {

be_f32* FloatsAt(GuestPtr<be_f32> p) { return GuestRecord<be_f32>(p.address()); }

// The C run-time's double routines, each result rounded to single.
float Atan2(float y, float x) { return static_cast<float>(crt::atan2(y, x)); }
float Atan(float x) { return static_cast<float>(crt::atan(x)); }
float Cos(float x) { return static_cast<float>(crt::cos(x)); }

struct Point {
  float x, y, z;
};

Point ReadVec3(Vec3Ptr p) {
  const be_f32* v = FloatsAt(p);
  return {v[0], v[1], v[2]};
}

void WriteVec3(Vec3Ptr p, float x, float y, float z) {
  be_f32* v = FloatsAt(p);
  v[2] = z;
  v[1] = y;
  v[0] = x;
}

// Column c sits at c, 4 + c and 8 + c, so row 3 plays no part. A length has no sign: a negative
// scale reads back as positive.
float ColumnLength(const be_f32* m, int c) {
  float a = m[c], b = m[4 + c], d = m[8 + c];
  return std::sqrt(std::fma(d, d, std::fma(a, a, b * b)));
}

}  // namespace

KORVEND_FMA_CLONES void MatrixTransformPoint(Vec3Ptr out, Vec3Ptr in) {
  const be_f32* m = MatrixTop();
  Point p = ReadVec3(in);
  // Sum3 rounds its first pair alone, so the order of the pairs is part of the result; reordering
  // them can change the last bit.
  float z = Sum3(m[9], p.y, m[8], p.x, m[10], p.z) + m[11];
  float y = Sum3(m[5], p.y, m[4], p.x, m[6], p.z) + m[7];
  float x = Sum3(m[2], p.z, m[1], p.y, m[0], p.x) + m[3];
  WriteVec3(out, x, y, z);
}

KORVEND_FMA_CLONES void MatrixTransformPointAlt(Vec3Ptr out, Vec3Ptr in) {
  const MatrixRows rows = ReadMatrixRows(MatrixTop());
  const Point p = ReadVec3(in);
  const float v[3] = {p.x, p.y, p.z};
  float t[3];
  TransformPointAlt(rows, v, t);
  WriteVec3(out, t[0], t[1], t[2]);
}

KORVEND_FMA_CLONES void MatrixTransformVector(Vec3Ptr out, Vec3Ptr in) {
  const be_f32* m = MatrixTop();
  Point p = ReadVec3(in);
  float v[3];
  matrix_steps::TransformVector(m, p.x, p.y, p.z, v);
  WriteVec3(out, v[0], v[1], v[2]);
}

void MatrixGetForward(Vec3Ptr out) {
  if (!out) return;
  const be_f32* m = MatrixTop();
  const float zero = kZero->get();
  be_f32* o = FloatsAt(out);
  for (int i = 0; i < 3; ++i) {
    float sum = m[4 * i] + m[4 * i + 1];
    // The product with zero is not idle: an infinite or NaN element in column 0 or 1 makes the
    // result NaN.
    o[i] = std::fma(sum, zero, -m[4 * i + 2].get());
  }
}

void MatrixGetTranslation(Vec3Ptr out) {
  if (!out) return;
  const be_f32* m = MatrixTop();
  WriteVec3(out, m[3], m[7], m[11]);
}

void MatrixSetTranslation(Vec3Ptr in) {
  Point p = ReadVec3(in);
  be_f32* m = MatrixTop();
  m[3] = p.x;
  m[7] = p.y;
  m[11] = p.z;
}

void MatrixClearRotation() {
  be_f32* m = MatrixTop();
  // Saved first, because loading the identity overwrites column 3 as well.
  float x = m[3], y = m[7], z = m[11];
  MatrixLoadIdentity();
  m[3] = x;
  m[7] = y;
  m[11] = z;
}

void MatrixInvertRigid() {
  be_f32* m = MatrixTop();
  // The swaps and the new translation both need the old elements, so they read this copy. The
  // diagonal is its own transpose and is not written. For a quarter turn about Z with translation
  // (5, 0, 0), the new translation is (0, 5, 0).
  float e[12];
  for (int i = 0; i < 12; ++i) e[i] = m[i];
  const float t0 = e[3], t1 = e[7], t2 = e[11];
  m[1] = e[4];
  m[4] = e[1];
  m[2] = e[8];
  m[8] = e[2];
  m[6] = e[9];
  m[9] = e[6];
  m[3] = -Sum3(e[0], t0, e[4], t1, e[8], t2);
  m[7] = -Sum3(e[1], t0, e[5], t1, e[9], t2);
  m[11] = -Sum3(e[2], t0, e[6], t1, e[10], t2);
}

void MatrixGetScale(Vec3Ptr out) {
  if (!out) return;
  const be_f32* m = MatrixTop();
  WriteVec3(out, ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2));
}

void GetTopMatrixAxisLengths(GuestPtr<be_f32> out, MatrixPtr m) {
  // Declared outside the branch because m may hold its address until the lengths have been read.
  GuestStackScratch local(16 * sizeof(be_f32));
  if (!m) {
    m = MatrixPtr(local.address());
    MatrixStore(m);
  }
  const be_f32* e = FloatsAt(m);
  WriteVec3(out, ColumnLength(e, 0), ColumnLength(e, 1), ColumnLength(e, 2));
}

void MatrixGetEulerAngles(MatrixPtr matrix, Vec3Ptr out) {
  const be_f32* m = matrix ? FloatsAt(matrix) : MatrixTop();
  be_f32* o = FloatsAt(out);
  const float epsilon = kDegeneracyEpsilon->get();
  const float zero = kZero->get();
  const float m0 = m[0], m1 = m[1], m2 = m[2], m4 = m[4], m5 = m[5], m6 = m[6];
  const float m8 = m[8], m9 = m[9], m10 = m[10];
  // In Rz Ry Rx, m8 is -sin(ay), m9 is cos(ay) sin(ax) and m10 is cos(ay) cos(ax). The quotient m9
  // / m10 therefore gives ax, as long as m10 is not close to zero.
  if (std::fabs(m10) >= epsilon) {
    float ax = Atan(m9 / m10);
    o[0] = ax;
    float c = Cos(ax);
    float ay = Atan2(-m8, m10 / c);
    o[1] = ay;
    bool within = static_cast<double>(std::fabs(ay)) < kQuarterTurnDouble->get();
    // Atan keeps ax within a quarter turn, so a negative m10 pushes ay beyond one. cos(ay) is then
    // negative and flips m4 and m0, which the negations undo. A half turn about X comes out as
    // half turns about Y and Z, the same rotation.
    o[2] = within ? Atan2(m4, m0) : Atan2(-m4, -m0);
  } else if (std::fabs(m9) >= epsilon) {
    // With ax at a quarter turn, m9 is cos(ay), m2 is sin(az) and -m6 is cos(az).
    o[0] = kPositiveQuarterTurn->get();
    o[1] = Atan2(-m8, m9);
    o[2] = Atan2(m2, -m6);
  } else {
    // Here cos(ay) is near zero and the X and Z turns share an axis, so only their combination is
    // known; ax is set to zero and az takes it all.
    o[0] = zero;
    o[2] = Atan2(-m1, m5);
    o[1] = m8 > zero ? kNegativeQuarterTurn->get() : kPositiveQuarterTurn->get();
  }
}

void MatrixAimAt(Vec3Ptr target) {
  Point t = ReadVec3(target);
  be_f32* m = MatrixTop();
  // The differences run from target to position, hence the negated dx and dz in the yaw. From the
  // origin, a target at (5, 0, 0) gives dx = -5 and a yaw of a positive quarter turn, which
  // carries +Z to +X.
  const float dx = m[3] - t.x, dy = m[7] - t.y, dz = m[11] - t.z;
  const float epsilon = kDegeneracyEpsilon->get();
  if (std::fabs(dx) < epsilon && std::fabs(dy) < epsilon && std::fabs(dz) < epsilon) return;
  const float pitch = Atan2(dy, std::sqrt(std::fma(dz, dz, dx * dx)));
  const float yaw = Atan2(-dx, -dz);
  // The lengths must be taken before the rotation is cleared, and go back last so that they scale
  // the turned columns.
  const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1), sz = ColumnLength(m, 2);
  MatrixClearRotation();
  const MatrixPtr top = GuestPtrTo(m);
  ApplyRotationY(top, yaw);
  ApplyRotationX(top, pitch);
  MatrixScale(sx, sy, sz);
}

}  // namespace korvend::math
