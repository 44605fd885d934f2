/*
 * Checks distance, screen conversion, view position and view direction on vectors that Floats
 * places in guest memory. Results are compared exactly, so the distance cases pick inputs whose
 * last bit depends on the order of rounding. The view-direction test reads the top of the global
 * matrix stack, which must be constructed before anything is loaded onto it.
 */
#include "game/math/vector_helpers.h"

#include "game/math/matrix_stack.h"
#include "game/math/view_direction.h"
#include "game/views/view_position.h"
#include "game/score/view_settings.h"
#include "guest_floats.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace korvend::math {
namespace {

using VectorHelpersTest = GuestFloatsTest;

TEST_F(VectorHelpersTest, DistanceSumsZAfterXAndYWithEachSquareFusedOn) {
  struct Case {
    float dx, dy, dz;
    float squared;
  };
  const Case cases[] = {
      {3, 4, 12, 169},
      // 2^24 + 1 rounds back to 2^24 before z² is added: 2^24, not 2^24 + 2.
      {4096, 1, 1, 0x1p24f},
      // x² fused onto the rounded y²: 1 + 2^-11 + 2^-24 + 2^-24 rounds once.
      {1 + 0x1p-12f, 0x1p-12f, 0, 1 + 0x1p-11f + 0x1p-23f},
  };
  for (const Case& c : cases) {
    // The offsets 1, -2 and 0.5 add to every case without rounding, so subtracting b gives back
    // exactly dx, dy and dz.
    GuestPtr<be_f32> a = Floats({c.dx + 1, c.dy - 2, c.dz + 0.5f});
    GuestPtr<be_f32> b = Floats({1, -2, 0.5f});
    EXPECT_EQ(Vec3DistanceSquared(a, b), c.squared) << c.dx << ", " << c.dy << ", " << c.dz;
    EXPECT_EQ(Vec3Distance(a, b), std::sqrt(c.squared)) << c.dx << ", " << c.dy << ", " << c.dz;
  }
}

TEST_F(VectorHelpersTest, CentredToScreenMovesTheOriginToTheViewCentreWithYDown) {
  score::SetViewSize(1280.0f, 720.0f);
  GuestPtr<be_f32> v = Floats({10, 20, 3});
  EXPECT_EQ(CentredToScreen(v, v), v);
  // 1280 / 2 + 10 = 650 and 720 / 2 - 20 = 340; z passes through.
  EXPECT_EQ(float(v[0]), 650.0f);
  EXPECT_EQ(float(v[1]), 340.0f);
  EXPECT_EQ(float(v[2]), 3.0f);
}

TEST_F(VectorHelpersTest, ViewPositionWithNoCurrentViewIsLeftAlone) {
  GuestPtr<be_f32> v = Floats({1, 2, 3});
  EXPECT_EQ(views::GetViewPosition(v), GuestPtr<be_f32>());
  EXPECT_EQ(float(v[0]), 1.0f);
  EXPECT_EQ(float(v[2]), 3.0f);
}

TEST_F(VectorHelpersTest, ViewDirectionAngleBearsOnTheOriginInTheTopsFrameAndKeepsTheStack) {
  ConstructMatrixStack();
  struct Case {
    float x, y;
    float expected;
  };
  // The expected angle is pi/2 plus the origin's bearing: (0, 5) bears pi/2, (-3, -0) bears -pi
  // because the negated y is a negative zero, and (0, 0) bears 0.
  const Case cases[] = {
      // The origin seen from a top translated by (x, y, 0) lies at (-x, -y).
      {0, -5, static_cast<float>(std::numbers::pi / 2 + std::numbers::pi / 2)},
      {3, 0, static_cast<float>(std::numbers::pi / 2 - static_cast<double>(std::numbers::pi_v<float>))},
      {0, 0, static_cast<float>(std::numbers::pi / 2)},
  };
  for (const Case& c : cases) {
    MatrixLoadIdentity();
    MatrixTranslate(c.x, c.y, 0.0f);
    float before[16];
    std::memcpy(before, MatrixTop(), sizeof(before));
    const int32_t depth = gMatrixStack->depth;
    EXPECT_EQ(ViewDirectionAngle(), c.expected) << c.x << ", " << c.y;
    EXPECT_EQ(int32_t{gMatrixStack->depth}, depth);
    EXPECT_EQ(std::memcmp(before, MatrixTop(), sizeof(before)), 0);
  }
}

}  // namespace
}  // namespace korvend::math
