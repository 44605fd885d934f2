// The view helpers on the current GL matrix: the look-at transform, its
// degenerate inputs, and the two-dimensional orthographic projection.

#include "game/render/gl/gl_view_helpers.h"

#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "gl_matrix_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvend::render {
namespace {

class GlViewHelpersTest : public GlMatrixTest {};

void ExpectMatrix(const Floats& expected, const Floats& actual) {
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(expected[k], actual[k], 1e-6f) << "element " << k;
}

TEST_F(GlViewHelpersTest, LookingDownMinusZFromFiveIsTheIdentityRotationAndATranslation) {
  LookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
  ExpectMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1}, Current());
}

TEST_F(GlViewHelpersTest, LookAtMultipliesIntoTheCurrentMatrix) {
  // From (1, 0, 0) towards the origin: the view direction is -x, so world x
  // becomes eye depth (-z) and the side axis is world -z.
  glScalef(2, 2, 2);
  LookAt(1, 0, 0, 0, 0, 0, 0, 1, 0);
  ExpectMatrix({0, 0, 2, 0, 0, 2, 0, 0, -2, 0, 0, 0, 0, 0, -2, 1}, Current());
}

TEST_F(GlViewHelpersTest, DegenerateViewsLeaveTheMatrixAsItWas) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float eye[3], centre[3], up[3];
  };
  const Case cases[] = {
      {"eye equals centre", {1, 2, 3}, {1, 2, 3}, {0, 1, 0}},
      {"up along the view direction", {0, 0, 5}, {0, 0, 0}, {0, 0, 1}},
      {"up against the view direction", {0, 0, 5}, {0, 0, 0}, {0, 0, -3}},
      {"zero up", {0, 0, 5}, {0, 0, 0}, {0, 0, 0}},
      {"NaN eye", {kNan, 0, 5}, {0, 0, 0}, {0, 1, 0}},
      {"infinite centre", {0, 0, 5}, {0, kInf, 0}, {0, 1, 0}},
      {"NaN up", {0, 0, 5}, {0, 0, 0}, {0, kNan, 0}},
  };
  glTranslatef(1, 2, 3);
  Floats before = Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1], c.up[2]);
    EXPECT_EQ(Current(), before);
  }
}

TEST_F(GlViewHelpersTest, Ortho2DIsOrthoWithDepthsZeroToOne) {
  Ortho2D(0, 640, 480, 0);
  Floats two_d = Current();
  glLoadIdentity();
  glOrthof(0, 640, 480, 0, 0, 1);
  EXPECT_EQ(two_d, Current());
  EXPECT_NE(two_d, kIdentity);
}

}  // namespace
}  // namespace korvend::render
