/*
 * Checks the helpers that build, transform and invert matrices through a pointer, comparing what
 * they leave in guest memory with results worked out by hand. Matrices are row-major with the
 * translation in elements 3, 7 and 11. Where rounding matters the inputs are chosen so that a
 * fused and a separately rounded product give different floats, and those results are compared
 * exactly; results that pass through a sine, a cosine or a general inverse get a tolerance.
 */
#include "game/math/matrix_builders.h"

#include "game/math/matrix_inverse.h"
#include "matrix_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korvend::math {
namespace {

// a = b = 1 + 2^-12 and c = -(1 + 2^-11): a b + c is 2^-24 when fused and 0
// when a b rounds first (to 1 + 2^-11).
const float kA = 1.0f + 0x1p-12f;
const float kC = -(1.0f + 0x1p-11f);

using BuilderTest = MatrixStackTest;

TEST_F(BuilderTest, RotationFusesTheDirectProductOntoTheRoundedCrossProduct) {
  // m[1] = m[1] c + m[2] s with m[1] = a, c = b, m[2] s = c exactly: fused.
  Floats fused = kIdentity;
  fused[1] = kA;
  fused[2] = kC;
  be_f32 m[16];
  for (int k = 0; k < 16; ++k) m[k] = fused[k];
  RotateColumnsX(m, 1.0f, kA);
  EXPECT_EQ(m[1].get(), 0x1p-24f);

  // m[2] = m[2] c - m[1] s with m[1] s = a b, rounded before the subtraction.
  for (int k = 0; k < 16; ++k) m[k] = kIdentity[k];
  m[1] = kA;
  m[2] = 1.0f;
  // Here s is kA and c is 1 + 2^-11. The rounded product kA kA is also 1 + 2^-11, so the
  // difference is 0; a fused subtraction would leave -2^-24.
  RotateColumnsX(m, kA, -kC);
  EXPECT_EQ(m[2].get(), 0.0f);
}

TEST_F(BuilderTest, SingleAxisRotationsAreTheRightHandedMatrices) {
  const float q = std::numbers::pi_v<float> / 2;
  const struct {
    const char* name;
    void (*rotate)(GuestPtr<be_f32>, float);
    Floats quarter_turn;
  } cases[] = {
      {"x", ApplyRotationX, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {"y", ApplyRotationY, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
      {"z", ApplyRotationZ, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
  };
  const Floats general = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixPtr m = GuestMatrix(kIdentity);
    c.rotate(m, q);
    // The float nearest to a quarter turn is not exact, so its cosine is a tiny non-zero value and
    // the zeros can't be compared bit for bit.
    ExpectNear(c.quarter_turn, ReadMatrix(m), 1e-6f);
    m = GuestMatrix(general);
    // A zero angle has sine 0 and cosine 1, which must give back the same bits.
    c.rotate(m, 0.0f);
    ExpectSameBits(general, ReadMatrix(m));
  }
  // The column that no rotation about Z touches keeps its bits.
  MatrixPtr m = GuestMatrix(general);
  ApplyRotationZ(m, 0.9f);
  Floats rotated = ReadMatrix(m);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(rotated[4 * r + 2], general[4 * r + 2]);
    EXPECT_EQ(rotated[4 * r + 3], general[4 * r + 3]);
  }
}

TEST_F(BuilderTest, TranslationByVectorMatchesTheThreeFloatForm) {
  MatrixPtr by_vector = GuestMatrix(kIdentity);
  ApplyTranslation(by_vector, GuestVec3({1, 2, 3}));
  ExpectSameBits({1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}, ReadMatrix(by_vector));
}

// Each row sums x, y, z, w in turn: 2^24 + 1 rounds to 2^24 before -2^24.
TEST_F(BuilderTest, VectorTransformChainsEachRowInComponentOrder) {
  constexpr float k24 = 16777216.0f;
  MatrixPtr m = GuestMatrix({k24, 1, -k24, 0, 1, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 1});
  MatrixPtr separate_out = GuestMatrix({});
  MatrixPtr vector = GuestMatrix({1, 1, 1, 1});
  TransformVectorByMatrix(m, vector, separate_out);
  // Row 0 runs 2^24, 2^24, 0, 0; adding z before y would give 1 instead. Row 1 is 1 + 5 = 6.
  const Floats expected = {0, 6, 2, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadMatrix(separate_out)[i], expected[i]) << i;
  // In place, row 0 yields 0 for x. Were that stored before row 1 is computed, row 1 would give 0
  // + 5 = 5 and not 6.
  TransformVectorByMatrix(m, vector, vector);
  EXPECT_EQ(ReadMatrix(vector), ReadMatrix(separate_out));
}

TEST_F(BuilderTest, DeterminantFromFusedMinors) {
  const struct {
    const char* name;
    Floats m;
    float determinant;
  } cases[] = {
      {"identity", kIdentity, 1.0f},
      {"two rows swapped", {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, -1.0f},
      {"two equal rows", {1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1}, 0.0f},
      {"diagonal", {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5}, 120.0f},
      // s(0,1) = a b - (1 + 2^-11), the second product rounded first.
      {"fused minor", {kA, 1, 0, 0, -kC, kA, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0x1p-24f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No tolerance is needed: the whole-number cases are exact in float, as in 2 * 3 * 4 * 5 =
    // 120, and the fused minor leaves exactly 2^-24.
    EXPECT_EQ(MatrixDeterminant4(GuestMatrix(c.m)), c.determinant);
  }
}

TEST_F(BuilderTest, ScaleElementsKeepsBitsForOneAndGivesSignedZerosForZero) {
  const Floats values = {1, -2, 3.5f, -0.0f, 1e-30f, -7, 8, 9, 10, 11, -12, 13, 14, 15, 16, 0x1p-149f};
  MatrixPtr m = GuestMatrix(values);
  MatrixScaleElements(m, 1.0f);
  // 0x1p-149f is the smallest subnormal float, so flushing subnormals to zero would fail here.
  ExpectSameBits(values, ReadMatrix(m));
  MatrixScaleElements(m, 0.0f);
  Floats zeros;
  // A product with zero keeps the sign of the other factor: -2 gives -0.0f and 3.5 gives +0.0f.
  for (int k = 0; k < 16; ++k) zeros[k] = std::signbit(values[k]) ? -0.0f : 0.0f;
  ExpectSameBits(zeros, ReadMatrix(m));
}

TEST_F(BuilderTest, InverseOfIdentityTranslationAndSingularMatrices) {
  MatrixPtr m = GuestMatrix(kIdentity);
  InvertMatrix4x4(m);
  ExpectSameBits(kIdentity, ReadMatrix(m));

  m = GuestMatrix({1, 0, 0, 5, 0, 1, 0, -6, 0, 0, 1, 7, 0, 0, 0, 1});
  InvertMatrix4x4(m);
  ExpectSameBits({1, 0, 0, -5, 0, 1, 0, 6, 0, 0, 1, -7, 0, 0, 0, 1}, ReadMatrix(m));

  const Floats zero_row = {1, 2, 3, 4, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16};
  m = GuestMatrix(zero_row);
  InvertMatrix4x4(m);
  // A row of zeros makes the determinant 0, and the matrix must then keep its contents.
  ExpectSameBits(zero_row, ReadMatrix(m));
}

TEST_F(BuilderTest, CopyInverseLeavesTheSourceAndTimesItGivesTheIdentity) {
  const Floats general = {2, 1, 0, 3, 0, 3, 1, -1, 1, 0, 4, 2, 0, 0, 0, 1};
  MatrixPtr source = GuestMatrix(general);
  MatrixPtr inverse = GuestMatrix({});
  CopyInvertMatrix4x4(inverse, source);
  ExpectSameBits(general, ReadMatrix(source));
  Floats a = general, b = ReadMatrix(inverse), product{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) product[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    }
  }
  ExpectNear(kIdentity, product, 1e-6f);

  // The source still holds `general`, so inverting it onto itself has to give the same bits as the
  // separate destination did.
  CopyInvertMatrix4x4(source, source);
  ExpectSameBits(ReadMatrix(inverse), ReadMatrix(source));
}

}  // namespace
}  // namespace korvend::math
