// The face tests on a unit square facing +y (edges counter-clockwise seen
// from above), the triangle of its first three corners stored with V3 = V0,
// and the square with its second edge collapsed: the in-front and inside
// bounds, both bounds of the edge parameter, the strict radius, the first
// qualifying edge, the degenerate edge that ends the test and a centre on
// an edge point.

#include "game/collision/face_tests.h"
#include "tests/game/collision/collision_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::collision::test {
namespace {

// Checks plane, containment and edge-push results on one small mesh that is installed afresh
// before each test. A test picks a face by its index, loads it from the installed group into a
// query record, and hands that record to the function under test, along with the mesh's tables
// where edges matter. The edge pushes run through one case table, in which a miss must leave both
// outputs untouched.
enum Face : int16_t { kSquare, kTriangle, kCollapsed };

class FaceTestsTest : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    tools::CollisionMeshSpec mesh;
    // The fifth vertex repeats the second one's position under its own index, so an edge between
    // them has zero length although its indices differ.
    mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 1}};
    mesh.normals = {{0, 1, 0}};
    mesh.distances = {0.0f};
    // The order must match the Face enumerators, which index this list. All three faces share
    // normal 0 and distance 0, the plane y = 0.
    mesh.faces = {{1, 0, 0, {0, 1, 2, 3}}, {1, 0, 0, {0, 1, 2, 0}}, {1, 0, 0, {0, 1, 4, 3}}};
    mesh.cells = {{0, 1, 2}};
    tools::CollisionGroupSpec group;
    group.meshes.push_back(mesh);
    korvend::test::InstallCollisionGroup(1, group);
  }
  // The group's data starts with a table of mesh addresses; entry 0 is the single mesh installed
  // by SetUp.
  MeshTables Mesh() const { return MeshTables(GuestRecord<be_u32>(GroupAt(1).data)[0]); }
  QueryFace Load(Face f) const {
    QueryFace face;
    LoadQueryFace(Mesh(), f, face);
    return face;
  }
};

TEST_F(FaceTestsTest, AFaceIsLoadedWithItsPlaneAndVertexIndices) {
  const QueryFace face = Load(kTriangle);
  EXPECT_EQ(face.Edges(), 3);
  EXPECT_EQ(face.n.y, 1.0f);
  const uint32_t faces = GuestRecord<CollisionMesh>(GuestRecord<be_u32>(GroupAt(1).data)[0])->faces;
  EXPECT_EQ(GuestPtrTo(face.record).address(), faces + kTriangle * sizeof(CollisionFace));
  EXPECT_EQ(Load(kSquare).Edges(), 4);
}

TEST_F(FaceTestsTest, InFrontAndInsideCountTheBaseLevelAsPassing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const QueryFace square = Load(kSquare);
  EXPECT_TRUE(IsPointInFrontOfFace(square, {0.5f, 0.0f, 0.5f})) << "exactly at the level";
  EXPECT_FALSE(IsPointInFrontOfFace(square, {0.5f, -1e-7f, 0.5f}));
  // NaN fails every ordered comparison, so the point passes only if the check rejects what is
  // below the level; accepting what is at or above it would flip this result.
  EXPECT_TRUE(IsPointInFrontOfFace(square, {nan, 0.0f, 0.0f})) << "NaN counts as in front";
  EXPECT_TRUE(IsPointInsideFace(Mesh(), square, {0.0f, 0.0f, 0.5f})) << "t equal to the level passes";
  EXPECT_FALSE(IsPointInsideFace(Mesh(), square, {-0.01f, 0.0f, 0.5f}));
  EXPECT_TRUE(IsPointInsideFace(Mesh(), square, {0.75f, 0.0f, 0.25f}));
  // The third edge runs from (1, 0, 1) to (0, 0, 0) and keeps the side where x <= z; here 0.75 >
  // 0.25.
  EXPECT_FALSE(IsPointInsideFace(Mesh(), Load(kTriangle), {0.75f, 0.0f, 0.25f})) << "beyond the third edge";
}

TEST_F(FaceTestsTest, EdgePushesFollowTheBoundsAndTheEdgeOrder) {
  // Edge order decides two cases. From (0.2, 0.5, 0.05) the first edge is at squared distance 0.29
  // and the last at 0.2525, yet the first wins. From (0.5, 0.5, -0.1) the last edge is at 0.26,
  // within the radius, but the collapsed edge ends the test before it.
  struct Case {
    const char* name;
    Face face;
    V3 p;
    float r;
    bool reached;
    V3 contact, centre;
  } cases[] = {
      {"s exactly 0 is tested", kSquare, {-0.5f, 0, 0}, 1.0f, true, {0, 0, 0}, {-1, 0, 0}},
      {"s exactly 1 is tested", kSquare, {-0.5f, 0, 1}, 1.0f, true, {0, 0, 1}, {-1, 0, 1}},
      {"|D|^2 exactly r^2 is no contact", kSquare, {-0.5f, 0, 0.5f}, 0.5f, false, {}, {}},
      {"the first qualifying edge, not the nearest", kSquare, {0.2f, 0.5f, 0.05f}, 1.0f, true, {0, 0, 0.05f}, {}},
      {"the square's last edge", kSquare, {0.5f, 0.5f, -0.1f}, 1.0f, true, {0.5f, 0, 0}, {}},
      {"a collapsed second edge ends the test", kCollapsed, {0.5f, 0.5f, -0.1f}, 1.0f, false, {}, {}},
      {"the edge before a collapsed one is tested", kCollapsed, {-0.5f, 0, 0.5f}, 1.0f, true, {0, 0, 0.5f},
       {-1, 0, 0.5f}},
      {"the triangle's third edge", kTriangle, {0.75f, 0, 0.25f}, 0.5f, true, {0.5f, 0, 0.5f}, {}},
      {"a centre on an edge point stays there", kSquare, {0, 0, 0.5f}, 1.0f, true, {0, 0, 0.5f}, {0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    // No case expects a 7, so a write on a miss shows up.
    V3 centre{7, 7, 7}, contact{7, 7, 7};
    ASSERT_EQ(PushSphereOffFaceEdges(Mesh(), Load(c.face), centre, c.p, contact, c.r), c.reached) << c.name;
    if (!c.reached) {
      EXPECT_EQ(centre.x, 7.0f) << c.name << ": untouched";
      EXPECT_EQ(contact.x, 7.0f) << c.name;
      continue;
    }
    EXPECT_FLOAT_EQ(contact.x, c.contact.x) << c.name;
    EXPECT_FLOAT_EQ(contact.y, c.contact.y) << c.name;
    EXPECT_FLOAT_EQ(contact.z, c.contact.z) << c.name;
    // The centre lies r from the contact, on the line through p.
    const V3 d = Sub(centre, contact);
    EXPECT_FALSE(std::isnan(centre.x) || std::isnan(centre.y) || std::isnan(centre.z)) << c.name;
    // With p on the edge there is no direction to push along, so the distance to the contact is 0
    // instead of r.
    if (c.contact.x == c.p.x && c.contact.y == c.p.y && c.contact.z == c.p.z) {
      EXPECT_EQ(FusedDot(d, d), 0.0f) << c.name << ": moved to the edge point";
    } else {
      EXPECT_NEAR(std::sqrt(FusedDot(d, d)), c.r, 1e-6f) << c.name;
    }
    // An all-zero centre in the table means no exact position is expected; such a case relies on
    // the distance check above.
    if (c.centre.x != 0.0f || c.centre.y != 0.0f || c.centre.z != 0.0f) {
      EXPECT_FLOAT_EQ(centre.x, c.centre.x) << c.name;
      EXPECT_FLOAT_EQ(centre.z, c.centre.z) << c.name;
    }
  }
}

}  // namespace
}  // namespace korvend::collision::test
