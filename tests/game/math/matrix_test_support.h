#pragma once
// The game's matrix stack over the GL test arena: the title image loaded, a
// guest context on the test thread, the GL stacks set up (for the hand-over
// to the renderer) and the matrix stack built afresh for every test.

#include "../render/gl/gl_matrix_test_support.h"
#include "game/math/matrix_stack.h"

#include <array>
#include <cstdint>

namespace korvend::math {

using render::Floats;
using render::kIdentity;
using Vec3 = std::array<float, 3>;

class MatrixStackTest : public render::GlMatrixTest {
 protected:
  void SetUp() override;
};

// Copies of values in guest memory, for the calls that take a pointer.
MatrixPtr GuestMatrix(const Floats& values);
Vec3Ptr GuestVec3(const Vec3& values);
Floats ReadMatrix(MatrixPtr m);
Vec3 ReadVec3(Vec3Ptr v);
Floats Top();
void SetTop(const Floats& values);
MatrixStack& Stack();

// Bit-for-bit equality, NaN and signed zero included.
void ExpectSameBits(const Floats& expected, const Floats& actual);
void ExpectNear(const Floats& expected, const Floats& actual, float tolerance);

}  // namespace korvend::math
