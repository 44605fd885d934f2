// The beam quad, the trail pair and the axial quad writers on guest streams:
// the worked beam example, a rotating transform, degenerate points that
// must stay finite, the axial quad's collapsed forms and facing vector, and
// the lit entry points' normals and attributes.

#include "game/effects/axial_quad_writers.h"
#include "game/effects/beam_quads.h"
#include "tests/game/effects/writer_fixture.h"

#include <gtest/gtest.h>

namespace korvend::effects::test {
namespace {

// Runs the effect quad writers on guest vertex streams and compares the results with values worked
// out by hand for an eye at the origin. Points, matrices and output vectors are passed as guest
// addresses, with 0 where a test gives no transform. Calls within one test write to the same
// streams, so each expectation has to follow the call it belongs to.
class BeamQuadTest : public WriterFixture {};
class AxialQuadTest : public WriterFixture {};

TEST_F(BeamQuadTest, TheSegmentAlongYGivesTheWorkedExample) {
  // Starts at a value the writer can't produce, so the check below proves that the vector was
  // written.
  const uint32_t view = Vector({9, 9, 9});
  // The segment runs along y and is seen along -z, so the quad widens along x. The width argument
  // 1 is a half width: the edges lie at x = -1 and x = 1.
  WriteBeamQuad(streams_, Vector({0, 0, -10}), Vector({0, 10, -10}), colour_, 0, 0, view, 1.0f);
  ExpectVec(Position(0), {-1, 0, -10});
  ExpectVec(Position(1), {1, 0, -10});
  ExpectVec(Position(2), {1, 10, -10});
  ExpectVec(Position(3), {-1, 10, -10});
  ExpectVec(Read(view), {0, 0, -1});
  ExpectColours(4);
}

TEST_F(BeamQuadTest, ATransformMovesThePointsButNotTheSegmentDirection) {
  // A quarter turn about z: x' = -y, y' = x.
  const uint32_t turn = Matrix({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  const uint32_t view = Vector({0, 0, 0});
  WriteBeamQuad(streams_, Vector({0, 0, -10}), Vector({0, 10, -10}), colour_, 0, turn, view, 1.0f);
  ExpectVec(Position(0), {-1, 0, -10});
  ExpectVec(Position(1), {1, 0, -10});
  // The second point (0, 10, -10) turns to (-10, 0, -10), then the offset of 1 along x gives -9
  // and -11. Had the side come from the turned segment, the offset would lie along y instead.
  ExpectVec(Position(2), {-9, 0, -10});
  ExpectVec(Position(3), {-11, 0, -10});
  ExpectVec(Read(view), {0, 0, -1});
}

TEST_F(BeamQuadTest, CoincidentPointsOrAPointAtTheEyeStayFinite) {
  const uint32_t view = Vector({0, 0, 0});
  // A segment without length has no direction to widen across, so vertex 0 stays on the point
  // itself.
  WriteBeamQuad(streams_, Vector({1, 2, -3}), Vector({1, 2, -3}), colour_, 0, 0, view, 1.0f);
  ExpectAllFinite(4);
  ExpectVec(Position(0), {1, 2, -3});
  // The first point is the eye, so the line of sight has no length and must come out as zero
  // rather than NaN.
  WriteBeamQuad(streams_, Vector({0, 0, 0}), Vector({0, 1, 0}), colour_, 0, 0, view, 1.0f);
  ExpectAllFinite(4);
  ExpectVec(Read(view), {0, 0, 0});
}

TEST_F(BeamQuadTest, TheLitBeamWriterTakesTheViewDirectionAsItsNormal) {
  QuadWriterBLit(streams_, Vector({0, 0, -10}), Vector({0, 10, -10}), colour_, 0, 0, 1.0f);
  ExpectVec(Position(0), {-1, 0, -10});
  for (uint32_t v = 0; v < 4; ++v) {
    ExpectVec(Normal(v), {0, 0, -1});
    ExpectVec(Attribute(v), {-1, 0, 0});
  }
  QuadWriterB(streams_, Vector({0, 0, -10}), Vector({0, 10, -10}), colour_, 0, 0, 2.0f);
  ExpectVec(Position(1), {2, 0, -10});
}

TEST_F(BeamQuadTest, TheTrailPairIsTheRibbonPairAndLeavesTheSixthArgument) {
  // A marker value: the beam writer fills the vector it is given for the view direction, while the
  // trail writers must leave this one alone.
  const uint32_t sixth = Vector({7, 7, 7});
  WriteTrailVertexPairLit(streams_, 0, Vector({0, 0, -10}), Vector({0, 10, -10}), colour_, sixth, 0, 1.0f);
  ExpectVec(Position(0), {-1, 0, -10});
  ExpectVec(Position(1), {1, 0, -10});
  ExpectVec(Read(sixth), {7, 7, 7});
  for (uint32_t v = 0; v < 2; ++v) {
    ExpectVec(Normal(v), {0, 0, -1});  // the line of sight
    ExpectVec(Attribute(v), {-1, 0, 0});
  }
  ExpectVec(Normal(2), {0, 0, 0});  // two vertices only
  const uint32_t shift = Matrix({1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0});
  WriteTrailVertexPairPlain(streams_, 0, Vector({0, 0, -10}), Vector({0, 10, -10}), colour_, sixth, shift, 1.0f);
  // Vertices 0 and 1 moved by 5 (2 and 3 stay zero).
  ExpectVec(Midpoint(), {2.5f, 0, -5});
}

TEST_F(AxialQuadTest, TheQuadStandsOnItsCentreAndFacesThePoint) {
  const uint32_t facing = Vector({9, 9, 9});
  // Width 2 and height 4 are full sizes here, giving x = 1 ± 1 and z = 3 ± 2. The point (1, 7) is
  // an x and a y; from the centre's y of 2 it lies along +y, hence the facing vector.
  BuildAxialQuad(streams_, Vector({1, 2, 3}), colour_, 0, 0, Floats({1, 7}), 0, facing, 2.0f, 4.0f);
  ExpectVec(Position(0), {0, 2, 5});
  ExpectVec(Position(1), {2, 2, 5});
  ExpectVec(Position(2), {2, 2, 1});
  ExpectVec(Position(3), {0, 2, 1});
  ExpectVec(Read(facing), {0, 1, 0});
  ExpectColours(4);
}

TEST_F(AxialQuadTest, ZeroHeightOrWidthCollapsesTheQuadToASegment) {
  const uint32_t facing = Vector({0, 0, 0});
  const uint32_t shift = Matrix({1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0});
  // The shift is added after the corners are placed: x = 0 and x = 2 become 10 and 12.
  BuildAxialQuad(streams_, Vector({1, 2, 3}), colour_, 0, 0, Floats({1, 7}), shift, facing, 2.0f, 0.0f);
  ExpectVec(Position(0), {10, 2, 3});
  ExpectVec(Position(3), Position(0));
  ExpectVec(Position(1), {12, 2, 3});
  ExpectVec(Position(2), Position(1));
  ExpectColours(4);
  BuildAxialQuad(streams_, Vector({1, 2, 3}), colour_, 0, 0, Floats({1, 7}), shift, facing, 0.0f, 4.0f);
  ExpectVec(Position(0), {11, 2, 5});
  ExpectVec(Position(1), Position(0));
  ExpectVec(Position(2), Position(3));
  ExpectAllFinite(4);
}

TEST_F(AxialQuadTest, APointOnTheCentresVerticalCollapsesFinite) {
  // The point shares the centre's x and y, so there is no direction to face and the width
  // vanishes. The height survives: z = 3 + 2 = 5.
  AxialQuadWriter(streams_, Vector({1, 2, 3}), colour_, 0, 0, Floats({1, 2}), 0, 2.0f, 4.0f);
  ExpectAllFinite(4);
  ExpectVec(Position(0), {1, 2, 5});
  ExpectVec(Position(1), {1, 2, 5});
}

TEST_F(AxialQuadTest, TheLitWriterWritesTheFacingVectorAndTheAcrossDirection) {
  AxialQuadWriterLit(streams_, Vector({1, 2, 3}), colour_, 0, 0, Floats({1, 7}), 0, 2.0f, 4.0f);
  for (uint32_t v = 0; v < 4; ++v) {
    ExpectVec(Normal(v), {0, 1, 0});
    ExpectVec(Attribute(v), {-1, 0, 0});
  }
}

}  // namespace
}  // namespace korvend::effects::test
