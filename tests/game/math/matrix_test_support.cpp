/*
 * Moves matrices and vectors between host arrays and guest memory for the matrix tests, and
 * compares them. The GL fixture is set up before the matrix stack is built, and the stack is then
 * new for the test. GuestMatrix and GuestVec3 point at copies, so results have to be read back
 * through the pointer.
 */
#include "matrix_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace korvend::math {

void MatrixStackTest::SetUp() {
  render::GlMatrixTest::SetUp();
  ConstructMatrixStack();
}

MatrixPtr GuestMatrix(const Floats& values) { return MatrixPtr(render::InGuest(values).address()); }

Vec3Ptr GuestVec3(const Vec3& values) {
  // Pads to a 16-float block, leaving zeros after the three components.
  Floats padded{};
  for (int i = 0; i < 3; ++i) padded[i] = values[i];
  return GuestMatrix(padded);
}

Floats ReadMatrix(MatrixPtr m) { return render::Read(GuestRecord<be_f32>(m.address())); }

Vec3 ReadVec3(Vec3Ptr v) {
  const be_f32* p = GuestRecord<be_f32>(v.address());
  return {p[0], p[1], p[2]};
}

Floats Top() { return render::Read(MatrixTop()); }

void SetTop(const Floats& values) {
  be_f32* top = MatrixTop();
  for (int k = 0; k < 16; ++k) top[k] = values[k];
}

MatrixStack& Stack() { return *gMatrixStack; }

void ExpectSameBits(const Floats& expected, const Floats& actual) {
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(std::bit_cast<uint32_t>(expected[k]), std::bit_cast<uint32_t>(actual[k]))
        << "element " << k << ": expected " << expected[k] << ", got " << actual[k];
  }
}

void ExpectNear(const Floats& expected, const Floats& actual, float tolerance) {
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(expected[k], actual[k], tolerance) << "element " << k;
}

}  // namespace korvend::math
