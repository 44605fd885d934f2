/*
 * Checks the calls that transform vectors by the top of the matrix stack, read its parts or change
 * its rotation and translation. A test loads a known top, passes vectors in guest memory and reads
 * the answer back from there or from the top. The rounding cases use numbers whose sum changes by
 * 2^-24 or by a last bit when the order of operations changes, while the geometric cases check a
 * property of the result within a tolerance.
 */
#include "game/math/matrix_queries.h"

#include "game/math/image_constants_math.h"
#include "matrix_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korvend::math {
namespace {

const float kA = 1.0f + 0x1p-12f;     // a b = 1 + 2^-11 + 2^-24 exactly
const float kC = -(1.0f + 0x1p-11f);  // a b + c: 2^-24 fused, 0 rounded first

using QueryTest = MatrixStackTest;

// With the default tolerance of 0 this is plain float equality, so -0.0f matches 0.
void ExpectVec3(const Vec3& expected, const Vec3& actual, float tolerance = 0) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << "component " << i;
}

// Input (x, y, z) = (1, b, 1). The point form rounds m2 z first in row 0 and
// m5 y, m9 y in rows 1 and 2; the other form rounds m1 y, m4 x, m8 x first.
// Where a b is the fused term the row keeps 2^-24.
TEST_F(QueryTest, PointTransformsDifferOnlyInTheirOrderOfAccumulation) {
  // All three rows hold the same numbers, so results can differ between rows only through the
  // product that is rounded first. Rounding c * 1 loses nothing; rounding a b drops the 2^-24.
  SetTop({0, kA, kC, 0, 0, kA, kC, 0, 0, kA, kC, 0, 0, 0, 0, 1});
  const Vec3Ptr in = GuestVec3({1, kA, 1});
  const struct {
    const char* name;
    void (*transform)(Vec3Ptr, Vec3Ptr);
    Vec3 expected;
  } cases[] = {
      {"point", MatrixTransformPoint, {0x1p-24f, 0, 0}},
      {"point alt", MatrixTransformPointAlt, {0, 0x1p-24f, 0x1p-24f}},
      {"vector", MatrixTransformVector, {0x1p-24f, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3Ptr out = GuestVec3({});
    c.transform(out, in);
    EXPECT_EQ(ReadVec3(out), c.expected);
  }
}

TEST_F(QueryTest, PointsTakeTheTranslationAndDirectionsDoNot) {
  // A quarter turn about Z takes (1, 2, 3) to (-2, 1, 3), and the translation (5, 6, 7) then makes
  // it (3, 7, 10).
  SetTop({0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1});
  const struct {
    const char* name;
    void (*transform)(Vec3Ptr, Vec3Ptr);
    Vec3 expected;
  } cases[] = {
      {"point", MatrixTransformPoint, {3, 7, 10}},
      {"point alt", MatrixTransformPointAlt, {3, 7, 10}},
      {"vector", MatrixTransformVector, {-2, 1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3Ptr out = GuestVec3({});
    c.transform(out, GuestVec3({1, 2, 3}));
    EXPECT_EQ(ReadVec3(out), c.expected);
    Vec3Ptr in_place = GuestVec3({1, 2, 3});
    // Output and input share memory here. If the new x of 3 were read back for y, a point would
    // get 3 + 6 = 9 instead of 7.
    c.transform(in_place, in_place);
    EXPECT_EQ(ReadVec3(in_place), c.expected);
  }
}

TEST_F(QueryTest, ForwardRoundsTheRowSumBeforeTheFusedStep) {
  SetTop(kIdentity);
  Vec3Ptr out = GuestVec3({9, 9, 9});
  MatrixGetForward(out);
  EXPECT_EQ(ReadVec3(out), (Vec3{0, 0, -1}));

  // With the zero constant made 1 the sum shows: 1 + 2^-24 rounds to 1.
  const float zero = kZero->get();
  *kZero = 1.0f;
  SetTop({1, 0x1p-24f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  MatrixGetForward(out);
  *kZero = zero;
  // The rounded sum 1 less m[2] is 0; an unrounded sum would leave 2^-24. The zero constant is put
  // back first because other tests read it too.
  EXPECT_EQ(ReadVec3(out)[0], 0.0f);
}

TEST_F(QueryTest, TranslationReadWriteAndClearRotation) {
  SetTop({2, 1, 0, 5, 0, 3, 1, 6, 1, 0, 4, 7, 9, 9, 9, 9});
  Vec3Ptr t = GuestVec3({});
  MatrixGetTranslation(t);
  EXPECT_EQ(ReadVec3(t), (Vec3{5, 6, 7}));
  MatrixSetTranslation(GuestVec3({-1, -2, -3}));
  MatrixClearRotation();
  // Column 3 holds the new translation, while the bottom row of nines has become 0, 0, 0, 1.
  ExpectSameBits({1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1}, Top());
}

TEST_F(QueryTest, RigidInverseUndoesARotationAndTranslationButNotScale) {
  SetTop(kIdentity);
  MatrixTranslate(3, -4, 5);
  MatrixRotateZYX(0.4f, -1.0f, 2.2f);
  const Floats rigid = Top();
  MatrixInvertRigid();
  // The transform takes the origin to (3, -4, 5), so its inverse must bring that point back to the
  // origin.
  Vec3Ptr origin = GuestVec3({3, -4, 5});
  MatrixTransformPoint(origin, origin);
  ExpectVec3({0, 0, 0}, ReadVec3(origin), 2e-6f);
  MatrixInvertRigid();
  ExpectNear(rigid, Top(), 2e-6f);

  SetTop({2, 0, 0, 2, 0, 2, 0, 0, 0, 0, 2, 0, 7, 7, 7, 7});
  MatrixInvertRigid();
  // The 3x3 part is transposed, not divided by the scale: it stays 2 and the translation becomes
  // -(2 * 2) = -4, where a true inverse has 0.5 and -1. The zero translations come out negated as
  // -0.0f, and the bottom row is left alone.
  ExpectSameBits({2, 0, 0, -4, 0, 2, 0, -0.0f, 0, 0, 2, -0.0f, 7, 7, 7, 7}, Top());
}

// Each length rounds m[1][c]^2, then fuses m[0][c]^2 and m[2][c]^2 onto it.
// For the last column below that gives 0x1.0f801ap+1; rounding every square
// on its own, or starting from m[0][c]^2, gives 0x1.0f8018p+1 (worked out
// exactly, one rounding per step).
TEST_F(QueryTest, ScaleIsTheColumnLengths) {
  SetTop(kIdentity);
  MatrixScale(2, 3, 4);
  Vec3Ptr out = GuestVec3({});
  MatrixGetScale(out);
  EXPECT_EQ(ReadVec3(out), (Vec3{2, 3, 4}));

  SetTop({3, 0, 0x1.257p+0f, 0, 4, 0, 0x1.c2ap+0f, 0, 12, 0, 0x1.2d8p-2f, 0, 0, 0, 0, 1});
  MatrixGetScale(out);
  // The first column is (3, 4, 12), with length sqrt(9 + 16 + 144) = 13.
  EXPECT_EQ(ReadVec3(out), (Vec3{13, 0, 0x1.0f801ap+1f}));
}

TEST_F(QueryTest, EulerAnglesRebuildTheRotation) {
  const float q = std::numbers::pi_v<float> / 2;
  const struct {
    const char* name;
    Vec3 angles;
  } cases[] = {
      {"zero", {0, 0, 0}},
      {"general", {0.3f, -0.2f, 1.1f}},
      {"beyond a quarter turn", {2.5f, 0.4f, -2.9f}},
      {"m10 zero, m9 not", {q, 0.6f, -0.3f}},
      {"gimbal lock", {0.0f, q, 0.8f}},
      {"gimbal lock, negative", {0.5f, -q, -0.4f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTop(kIdentity);
    MatrixRotateZYX(c.angles[0], c.angles[1], c.angles[2]);
    const Floats rotation = Top();
    Vec3Ptr out = GuestVec3({9, 9, 9});
    // A null matrix pointer selects the top of the stack. The check compares rebuilt matrices
    // because different angle triples can describe one rotation, as at gimbal lock, where the X
    // and Z turns share an axis.
    MatrixGetEulerAngles(MatrixPtr(), out);
    Vec3 angles = ReadVec3(out);
    SetTop(kIdentity);
    MatrixRotateZYX(angles[0], angles[1], angles[2]);
    ExpectNear(rotation, Top(), 2e-5f);
  }
  Vec3Ptr out = GuestVec3({});
  MatrixGetEulerAngles(GuestMatrix(kIdentity), out);
  EXPECT_EQ(ReadVec3(out), (Vec3{0, 0, 0}));
  SetTop(kIdentity);
  MatrixRotateZYX(0.3f, -0.2f, 1.1f);
  MatrixGetEulerAngles(MatrixPtr(), out);
  ExpectVec3({0.3f, -0.2f, 1.1f}, ReadVec3(out), 1e-6f);
  MatrixGetEulerAngles(GuestMatrix({0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}), out);
  // This matrix is a quarter turn about Y, with m[2] exactly 1. In that case X takes the image's
  // zero constant and Y its quarter-turn constant, so both compare exactly.
  EXPECT_EQ(ReadVec3(out)[0], kZero->get());
  EXPECT_EQ(ReadVec3(out)[1], kPositiveQuarterTurn->get());
}

TEST_F(QueryTest, AimAtTurnsPlusZToTheTargetAndKeepsPositionAndScale) {
  const Floats at = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
  SetTop(at);
  // The target is the matrix's own position, which gives no direction to aim along, so nothing may
  // change.
  MatrixAimAt(GuestVec3({1, 2, 3}));
  ExpectSameBits(at, Top());
  MatrixAimAt(GuestVec3({1, 2, 8}));
  ExpectNear(at, Top(), 1e-6f);

  SetTop(at);
  MatrixRotateZYX(0.2f, 0.9f, -0.5f);
  MatrixScale(2, 3, 4);
  const Vec3 target = {-4, 6, 1};
  MatrixAimAt(GuestVec3(target));
  Vec3Ptr scale = GuestVec3({});
  MatrixGetScale(scale);
  ExpectVec3({2, 3, 4}, ReadVec3(scale), 4e-6f);
  const Floats m = Top();
  const Vec3 d = {target[0] - 1, target[1] - 2, target[2] - 3};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Column 2 is the local Z axis scaled by 4; divided by 4 it must equal the unit vector towards
  // the target, here (-5, 4, -2) / sqrt(45).
  ExpectVec3({d[0] / length, d[1] / length, d[2] / length}, {m[2] / 4, m[6] / 4, m[10] / 4}, 1e-6f);
  EXPECT_NEAR(m[4], 0.0f, 1e-6f) << "the local X axis stays level";
  EXPECT_EQ(m[3], 1.0f);
  EXPECT_EQ(m[7], 2.0f);
  EXPECT_EQ(m[11], 3.0f);
}

}  // namespace
}  // namespace korvend::math
