// The facing and oriented quad writers: the worked examples, a quarter-turn
// roll, the matrix paths, the corner tables, the lit streams, and degenerate
// inputs that must give finite vertices.

#include "game/effects/facing_quad_writers.h"
#include "game/effects/oriented_quad_writers.h"
#include "game/effects/sprite_batch_records.h"
#include "game/math/angles.h"
#include "game/math/matrix_stack.h"
#include "tests/game/effects/writer_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace korvend::effects::test {
namespace {

// The tests call each quad writer with points chosen so that the corners can be worked out by
// hand, then read back the vertices, normals, attributes and direction through the fixture. The
// facing quads need nothing more than the fixture. The oriented ones also go through the global
// matrix stack and two global corner tables, which are reset before each test. The last test
// repeats the writers' matrix steps by hand and compares the two stacks byte for byte.
class FacingQuadTest : public WriterFixture {};

TEST_F(FacingQuadTest, ThePointAheadGivesTheWorkedExample) {
  // The nines make the write visible: a direction left alone would fail the later check for (0, 0,
  // -1).
  const uint32_t direction = Vector({9, 9, 9});
  // Width 2 and height 4 give half extents of 1 and 2 around the centre, so x is -1 or 1 and y is
  // -2 or 2.
  WriteFacingQuad(streams_, Vector({0, 0, -5}), colour_, 0, 0, 0, 0, direction, 2.0f, 4.0f, 0.0f);
  ExpectVec(Position(0), {-1, 2, -5});
  ExpectVec(Position(1), {1, 2, -5});
  ExpectVec(Position(2), {1, -2, -5});
  ExpectVec(Position(3), {-1, -2, -5});
  ExpectVec(Read(direction), {0, 0, -1});
  ExpectColours(4);
}

TEST_F(FacingQuadTest, AQuarterTurnSwapsWidthAndHeightAndAMatrixMovesTheCentre) {
  // With W = (0, 0, -5) the formula below gives W + 1 x (0, 1, 0) - 2 x (-1, 0, 0) = (2, 1, -5).
  // The tolerance is there because a float cannot hold a quarter turn exactly.
  WriteFacingQuadPlain(streams_, Vector({0, 0, -5}), colour_, 0, 0, 0, 0, 0, 2.0f, 4.0f,
                       static_cast<float>(M_PI / 2));
  // Vertex 0 = W + (width x 0.5) T - (height x 0.5) R, with R = -x and T = +y.
  ExpectVec(Position(0), {2, 1, -5}, 1e-5f);
  // The last column is the translation, so the origin moves to (3, 0, -5). The direction is taken
  // from the moved centre: its length is the root of 9 + 25 = 34.
  const uint32_t matrix = Matrix({1, 0, 0, 3, 0, 1, 0, 0, 0, 0, 1, -5, 0, 0, 0, 1});
  const uint32_t direction = Vector({0, 0, 0});
  WriteFacingQuad(streams_, Vector({0, 0, 0}), colour_, 0, 0, 0, matrix, direction, 2.0f, 2.0f, 0.0f);
  const Vec3 centre = Midpoint();
  ExpectVec(centre, {3, 0, -5});
  const float length = std::sqrt(34.0f);
  ExpectVec(Read(direction), {3 / length, 0, -5 / length}, 1e-6f);
}

TEST_F(FacingQuadTest, TheLitFormWritesOneNormalAndTheWidthAxis) {
  WriteFacingQuadLit(streams_, Vector({0, 0, -5}), colour_, 0, 0, 0, 0, 0, 2.0f, 4.0f, 0.0f);
  for (uint32_t v = 0; v < 4; ++v) {
    ExpectVec(Normal(v), {0, 0, -1});
    // The width axis points along -x, which is why vertex 0 of the same quad lies at x = -1, half
    // the width of 2 along it.
    ExpectVec(Attribute(v), {-1, 0, 0});
  }
}

TEST_F(FacingQuadTest, ACentreAtTheOriginOrOnTheVerticalCollapsesFinite) {
  // The first point gives a zero vector from the eye, and the second is parallel to the vertical,
  // so neither yields a sideways axis. The corners must then all fall on the point itself instead
  // of becoming NaN.
  for (const Vec3& point : {Vec3{0, 0, 0}, Vec3{0, 3, 0}}) {
    SCOPED_TRACE(point.y);
    WriteFacingQuadLit(streams_, Vector(point), colour_, 0, 0, 0, 0, 0, 2.0f, 4.0f, 0.5f);
    ExpectAllFinite(4);
    for (uint32_t v = 0; v < 4; ++v) ExpectVec(Position(v), point);
  }
}

class OrientedQuadTest : public WriterFixture {
 protected:
  void SetUp() override {
    WriterFixture::SetUp();
    math::ConstructMatrixStack();
    // The tables outlive a test, so they are marked unfilled here. Otherwise the 7 that one test
    // writes into a corner would still be there for the tests after it.
    gBeamQuadCorners->filled = 0;
    gSpriteQuadCorners->filled = 0;
    identity_ = Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  }
  uint32_t identity_ = 0;
};

TEST_F(OrientedQuadTest, TheZeroAngleBeamScalesItsCornerTable) {
  // A along -z and up along +y (turned to -z) give zero pitch and yaw for both.
  const uint32_t direction = Vector({0, 0, 0});
  const int32_t depth = math::gMatrixStack->depth;
  // The corners end at x = -1 or 1 and y = 0 or 3: the width of 2 is centred on the point, but the
  // height of 3 starts at it and runs along the beam.
  WriteOrientedBeamQuad(streams_, Vector({0, 0, 0}), colour_, 0, 0, Vector({0, 0, -1}), Vector({0, 1, 0}), identity_,
                        direction, 2.0f, 3.0f, 0.0f);
  EXPECT_EQ(math::gMatrixStack->depth, depth) << "one push, one pop";
  ExpectVec(Position(0), {-1, 3, 0});
  ExpectVec(Position(1), {1, 3, 0});
  ExpectVec(Position(2), {1, 0, 0});
  ExpectVec(Position(3), {-1, 0, 0});
  ExpectVec(Read(direction), {0, 0, -1});
  ExpectColours(4);
}

TEST_F(OrientedQuadTest, CornerTablesAreFilledOnceOnFirstUse) {
  EXPECT_EQ(gBeamQuadCorners->filled.get(), 0u);
  WriteOrientedBeamQuadPlain(streams_, Vector({0, 0, 0}), colour_, 0, 0, Vector({0, 0, -1}), Vector({0, 1, 0}),
                             identity_, 0, 1.0f, 1.0f, 0.0f);
  EXPECT_EQ(gBeamQuadCorners->filled.get(), 1u);
  EXPECT_EQ(gSpriteQuadCorners->filled.get(), 0u);
  // A changed corner shows whether the second call refills the table. With width 1 and the
  // identity matrix the 7 reaches the vertex unscaled.
  gBeamQuadCorners->corners[0][0] = 7.0f;
  WriteOrientedBeamQuadPlain(streams_, Vector({0, 0, 0}), colour_, 0, 0, Vector({0, 0, -1}), Vector({0, 1, 0}),
                             identity_, 0, 1.0f, 1.0f, 0.0f);
  EXPECT_EQ(Position(0).x, 7.0f) << "read, not refilled";
  // The sprite writer fills its own table, and its corners are centred both ways: size 2 by 2
  // around (0, 0, -1) gives (-1, 1, -1) and (1, -1, -1).
  WriteOrientedSpriteQuad(streams_, Vector({0, 0, -1}), colour_, 0, 0, 0, Vector({0, 0, 0}), identity_,
                          Vector({0, 0, 0}), 2.0f, 2.0f, 0.0f);
  EXPECT_EQ(gSpriteQuadCorners->filled.get(), 1u);
  ExpectVec(Position(0), {-1, 1, -1});
  ExpectVec(Position(2), {1, -1, -1});
}

TEST_F(OrientedQuadTest, LitFormsWriteOneNormalAndOneAttributeIntoEveryVertex) {
  WriteOrientedBeamQuadLit(streams_, Vector({1, 2, 3}), colour_, 0, 0, Vector({4, -1, 0}), Vector({0.3f, 1, 0.2f}),
                           identity_, 0, 2.0f, 5.0f, 0.0f);
  for (uint32_t v = 1; v < 4; ++v) {
    // A tolerance of zero, since the four vertices must hold the same value and not merely close
    // ones.
    ExpectVec(Normal(v), Normal(0), 0.0f);
    ExpectVec(Attribute(v), Attribute(0), 0.0f);
  }
  const Vec3 across = Attribute(0);
  // The attribute is a unit vector, so the beam's width of 2 does not show in it.
  EXPECT_NEAR(across.x * across.x + across.y * across.y + across.z * across.z, 1.0f, 1e-5f);
  WriteOrientedSpriteQuadLit(streams_, Vector({1, 2, -3}), colour_, 0, 0, 0, Vector({0, 1, 0}), identity_, 0, 2.0f,
                             1.0f, 0.7f);
  for (uint32_t v = 1; v < 4; ++v) {
    ExpectVec(Normal(v), Normal(0), 0.0f);
    ExpectVec(Attribute(v), Attribute(0), 0.0f);
  }
}

TEST_F(OrientedQuadTest, CoincidingPointsCollapseTheQuadWithoutNaN) {
  // Both ends are the same point and the up vector is zero, so neither direction can be
  // normalised.
  WriteOrientedBeamQuadLit(streams_, Vector({1, 2, 3}), colour_, 0, 0, Vector({1, 2, 3}), Vector({0, 0, 0}),
                           identity_, 0, 2.0f, 5.0f, 0.0f);
  ExpectAllFinite(4);
  for (uint32_t v = 0; v < 4; ++v) ExpectVec(Position(v), {1, 2, 3});
  WriteOrientedSpriteQuadLit(streams_, Vector({1, 2, 3}), colour_, 0, 0, 0, Vector({1, 2, 3}), identity_, 0, 2.0f,
                             1.0f, 0.7f);
  ExpectAllFinite(4);
  for (uint32_t v = 0; v < 4; ++v) ExpectVec(Position(v), {1, 2, 3});
}

// The writers' matrix steps, done one by one on the stack: the whole stack
// (every slot, the depth and the top) must end as the writers leave it, at
// a free depth and on a full stack, where the push is refused and the pop
// still lowers the depth.
TEST_F(OrientedQuadTest, TheMatrixStackEndsAsTheStepByStepTransformLeavesIt) {
  const uint32_t matrix =
      Matrix({0.8f, -0.6f, 0.1f, 3, 0.6f, 0.8f, 0.2f, -1, 0.05f, -0.1f, 1.3f, 2, 0.1f, 0.2f, -0.3f, 1});
  const Vec3 q{1.5f, -2.0f, -7.0f}, away{0.25f, 1.0f, -3.0f}, up{0.3f, 1.0f, -0.4f};
  const float width = 2.5f, height = 1.75f, roll = 0.9f;
  const uint32_t angles = Vector({0, 0, 0}), roll_angles = Vector({0, 0, 0});
  // The up vector is turned from (x, y, z) to (x, -z, -y) before its angles are taken: (0.3, 1,
  // -0.4) becomes (0.3, 0.4, -1).
  math::VectorToAngles(GuestPtr<be_f32>(Vector({up.x, -up.z, -up.y})), GuestPtr<be_f32>(roll_angles));
  const auto angle = [](uint32_t pair, int32_t k) { return static_cast<float>(GuestRecord<be_f32>(pair)[k]); };
  struct Case {
    const char* name;
    bool beam;
    int32_t depth;
  };
  for (const Case& c : {Case{"sprite", false, 3}, Case{"sprite, full stack", false, 127}, Case{"beam", true, 3},
                        Case{"beam, full stack", true, 127}}) {
    SCOPED_TRACE(c.name);
    // Both runs must begin from identical stacks, because unused slots are compared too. The
    // translation keeps the copied slots from being plain identities, so a load or pop that hits
    // the wrong slot shows up.
    const auto start = [&] {
      math::ConstructMatrixStack();
      math::MatrixTranslate(1.0f, 2.0f, 3.0f);
      while (math::gMatrixStack->depth < c.depth) math::MatrixPush();
    };
    start();
    math::MatrixPushLoad(math::MatrixPtr(matrix));
    if (c.beam) {
      // The beam runs from q towards `away`.
      const Vec3 aim = Normalise(away - q);
      math::VectorToAngles(GuestPtr<be_f32>(Vector(aim)), GuestPtr<be_f32>(angles));
      math::MatrixTranslate(q.x, q.y, q.z);
      // The beam takes its Z and X turns from the up vector's angles and only its Y turn from the
      // aim. Changing the order of the turns changes the matrix.
      math::MatrixRotateZ(angle(roll_angles, 1));
      math::MatrixRotateY(angle(angles, 1));
      math::MatrixRotateX(angle(roll_angles, 0));
    } else {
      // The sprite looks from `away` to q, the opposite sense to the beam, and its Z turn is the
      // roll argument.
      math::VectorToAngles(GuestPtr<be_f32>(Vector(Normalise(q - away))), GuestPtr<be_f32>(angles));
      math::MatrixTranslate(q.x, q.y, q.z);
      math::MatrixRotateZ(roll);
      math::MatrixRotateY(angle(angles, 1));
      math::MatrixRotateX(angle(angles, 0));
    }
    math::MatrixScale(width, height, 1.0f);
    math::MatrixPop();
    // Copied after the pop, so the popped slot's leftover contents are part of the comparison. The
    // next start() overwrites the live stack.
    const math::MatrixStack expected = *math::gMatrixStack;
    start();
    if (c.beam) {
      WriteOrientedBeamQuadPlain(streams_, Vector(q), colour_, 0, 0, Vector(away), Vector(up), matrix, 0, width,
                                 height, 0.0f);
    } else {
      WriteOrientedSpriteQuad(streams_, Vector(q), colour_, 0, 0, 0, Vector(away), matrix, Vector({0, 0, 0}), width,
                              height, roll);
    }
    // At depth 127 the push does nothing but the pop still counts down, leaving 126.
    EXPECT_EQ(math::gMatrixStack->depth, c.depth == 127 ? 126 : c.depth);
    EXPECT_EQ(std::memcmp(&expected, math::gMatrixStack.get(), sizeof(expected)), 0);
  }
}

}  // namespace
}  // namespace korvend::effects::test
