// The ribbon pair: the tangent from the neighbours that exist, the side the
// order flag puts first, the matrix path, a zero half width and the
// degenerate cases that must stay finite.

#include "game/effects/ribbon_pair_writer.h"
#include "tests/game/effects/writer_fixture.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

class RibbonPairTest : public WriterFixture {};

TEST_F(RibbonPairTest, TheTangentComesFromTheNeighboursThatExist) {
  // B ahead of the eye: line of sight -z. A tangent along +x gives the across
  // vector normalise(+x x -z) = +y.
  const uint32_t b = Vector({0, 0, -10});
  const uint32_t ahead = Vector({1, 0, -10});
  const uint32_t behind = Vector({-1, 0, -10});
  const uint32_t output = Vector({9, 9, 9});
  struct Case {
    const char* name;
    uint32_t previous, next;
  } cases[] = {{"first point, no A", 0, ahead}, {"last point, no C", behind, 0}, {"inner point", behind, ahead}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildRibbonPair(streams_, c.previous, b, c.next, colour_, output, 0, 0, 0.5f);
    ExpectVec(Position(0), {0, 0.5f, -10});
    ExpectVec(Position(1), {0, -0.5f, -10});
    ExpectVec(Read(output), {0, 0, -1});
    ExpectColours(2);
  }
}

TEST_F(RibbonPairTest, TheOrderFlagSwapsTheSidesAndTheMatrixMovesThePoints) {
  const uint32_t matrix = Floats({1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1, -10});
  RibbonPairWriter(streams_, 0, Vector({0, 0, 0}), Vector({1, 0, 0}), colour_, 0, matrix, 1, 0.5f);
  ExpectVec(Position(0), {0, 2 - 0.5f * 0.980581f, -10 - 0.5f * 0.196116f}, 1e-5f);
  ExpectVec(Position(1), {0, 2 + 0.5f * 0.980581f, -10 + 0.5f * 0.196116f}, 1e-5f);
  RibbonPairWriter(streams_, 0, Vector({0, 0, 0}), Vector({1, 0, 0}), colour_, 0, matrix, 0x100, 0.5f);
  EXPECT_GT(Position(0).y, Position(1).y) << "only the flag's low byte counts";
}

TEST_F(RibbonPairTest, AZeroHalfWidthPutsBothVerticesOnThePoint) {
  RibbonPairWriterLit(streams_, 0, Vector({1, 2, -3}), Vector({2, 2, -3}), colour_, 0, 0, 0, 0.0f);
  ExpectVec(Position(0), {1, 2, -3});
  ExpectVec(Position(1), {1, 2, -3});
  ExpectAllFinite(2);
  const float length = std::sqrt(14.0f);
  ExpectVec(Normal(1), {1 / length, 2 / length, -3 / length}, 1e-6f);
}

TEST_F(RibbonPairTest, ALonePointATangentAlongTheSightOrAPointAtTheEyeStayFinite) {
  struct Case {
    const char* name;
    Vec3 a, b, c;
    bool has_a, has_c;
  } cases[] = {
      {"no neighbours", {}, {0, 0, -4}, {}, false, false},
      {"tangent along the sight", {}, {0, 0, -4}, {0, 0, -8}, false, true},
      {"point at the eye", {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RibbonPairWriterLit(streams_, c.has_a ? Vector(c.a) : 0, Vector(c.b), c.has_c ? Vector(c.c) : 0, colour_, 0, 0, 0,
                        1.0f);
    ExpectAllFinite(2);
    ExpectVec(Position(0), c.b);
    ExpectVec(Position(1), c.b);
  }
}

}  // namespace
}  // namespace korvend::effects::test
