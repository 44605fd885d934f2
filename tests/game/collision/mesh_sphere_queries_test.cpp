// The per-mesh sphere queries on slots without matrix: the distance bounds,
// one-sided faces, a corner of two faces in walk order, the wall query's
// kept height and flat faces, the probe's crossing rule, its deciding cell
// and equal heights, the face filter, and a mesh whose grid lies away from
// the query.

#include "game/collision/mesh_sphere_queries.h"
#include "game/collision/image_constants_collision.h"
#include "tests/game/collision/collision_fixture.h"

namespace korvend::collision::test {
namespace {

// A face facing `normal` (unit, axis-aligned or not) at plane distance d.
struct QuadSpec {
  std::array<float, 3> normal;
  float d;
  std::array<std::array<float, 3>, 4> corners;  // counter-clockwise seen from the front
};

tools::CollisionMeshSpec QuadsMesh(const std::vector<QuadSpec>& quads) {
  tools::CollisionMeshSpec mesh;
  mesh.cells.resize(1);
  for (const QuadSpec& q : quads) {
    const auto first = static_cast<int16_t>(mesh.vertices.size());
    for (const auto& c : q.corners) mesh.vertices.push_back(c);
    mesh.normals.push_back(q.normal);
    mesh.distances.push_back(q.d);
    const auto index = static_cast<int16_t>(mesh.faces.size());
    mesh.faces.push_back({0x0001, index, index,
                          {first, static_cast<int16_t>(first + 1), static_cast<int16_t>(first + 2),
                           static_cast<int16_t>(first + 3)}});
    mesh.cells[0].push_back(static_cast<uint16_t>(index));
  }
  return mesh;
}

// A floor square at height y facing up, x and z within +-h.
QuadSpec Floor(float y, float h = 10.0f) { return {{0, 1, 0}, y, {{{-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h}}}}; }
// A wall at x facing +x, y and z within +-h.
QuadSpec Wall(float x, float h = 10.0f) { return {{1, 0, 0}, x, {{{x, -h, -h}, {x, h, -h}, {x, h, h}, {x, -h, h}}}}; }

class MeshSphereQueriesTest : public CollisionTest {
 protected:
  const TransformSlot& Place(const tools::CollisionMeshSpec& mesh, int32_t g = 1) {
    korvend::test::PlaceMeshSlot(g, mesh);
    return SlotAt(TransformSlotCount() - 1);
  }
};

TEST_F(MeshSphereQueriesTest, PushAndTouchNeedADistanceFromTheLevelBelowTheRadius) {
  const TransformSlot& slot = Place(QuadsMesh({Floor(0.0f)}));
  struct Case {
    const char* name;
    V3 c;
    bool acts;
    float pushed_y;
  } cases[] = {
      {"exactly r away", {0, 1, 0}, false, 1},
      {"exactly at the level", {0, 0, 0}, true, 1},
      {"behind the face", {0, -0.25f, 0}, false, -0.25f},
      {"within r", {2, 0.25f, 3}, true, 1},
  };
  for (const Case& c : cases) {
    gSlotHitRecord->hit = 0;
    V3 out{};
    EXPECT_EQ(PushSphereOutOfMesh(slot, out, c.c, 1.0f), c.acts) << c.name;
    EXPECT_EQ(out.x, c.c.x) << c.name;
    EXPECT_EQ(out.y, c.pushed_y) << c.name;
    EXPECT_EQ(uint32_t{gSlotHitRecord->hit}, c.acts ? 1u : 0u) << c.name;
    EXPECT_EQ(SphereTouchesMesh(slot, c.c, 1.0f), c.acts) << c.name;
  }
  EXPECT_EQ(float{gSlotHitRecord->point[0]}, 2.0f) << "the touch's foot";
  EXPECT_EQ(float{gSlotHitRecord->point[1]}, 0.0f);
  EXPECT_EQ(uint32_t{gSlotHitRecord->slot}, GuestPtrTo(&slot).address());
}

TEST_F(MeshSphereQueriesTest, ACornerPushesFaceAfterFaceAndRecordsTheSecond) {
  const TransformSlot& slot = Place(QuadsMesh({Floor(0.0f), Wall(0.0f)}));
  V3 out{};
  EXPECT_TRUE(PushSphereOutOfMesh(slot, out, {0.25f, 0.375f, 0}, 0.5f));
  EXPECT_EQ(out.x, 0.5f) << "the wall saw the centre the floor had moved";
  EXPECT_EQ(out.y, 0.5f);
  EXPECT_EQ(int32_t{gSlotHitRecord->face_index}, 1);
  EXPECT_EQ(float{gSlotHitRecord->point[0]}, 0.0f);
  EXPECT_EQ(float{gSlotHitRecord->point[1]}, 0.5f) << "the wall's foot of the moved centre";
  EXPECT_EQ(float{gSlotHitRecord->normal[0]}, 1.0f);
  EXPECT_TRUE(SphereTouchesMesh(slot, {0.25f, 0.375f, 0}, 0.5f));
  EXPECT_EQ(int32_t{gSlotHitRecord->face_index}, 0) << "the touch stops at the first";
}

TEST_F(MeshSphereQueriesTest, TheWallQueryMovesOnlySidewaysAndSkipsFlatFaces) {
  const TransformSlot& slot = Place(QuadsMesh({Floor(0.0f), Wall(0.0f, 1.0f)}));
  V3 out{};
  // The foot (0, 1.2, 0) lies above the wall's top edge: the edge pushes the
  // centre up and out, and only x and z are taken.
  EXPECT_TRUE(PushSphereOutOfMeshWalls(slot, out, {0.3f, 1.2f, 0}, 0.5f));
  EXPECT_EQ(out.y, 1.2f);
  EXPECT_GT(out.x, 0.3f);
  EXPECT_EQ(float{gSlotHitRecord->point[1]}, 1.0f) << "the edge point";
  // Straight through the wall's face: a radius off it.
  EXPECT_TRUE(PushSphereOutOfMeshWalls(slot, out, {0.25f, 0.1f, 0.5f}, 0.5f));
  EXPECT_EQ(out.x, 0.5f);
  EXPECT_EQ(out.y, 0.1f);
  EXPECT_EQ(out.z, 0.5f);
  // The floor's normal has no horizontal part: it never acts.
  gSlotHitRecord->hit = 0;
  EXPECT_FALSE(PushSphereOutOfMeshWalls(slot, out, {5, 0.2f, 5}, 0.5f));
  EXPECT_EQ(out.y, 0.2f);
  EXPECT_EQ(uint32_t{gSlotHitRecord->hit}, 0u);
}

TEST_F(MeshSphereQueriesTest, TheProbeTakesTheHighestCrossingOfTheFirstCellThatHasOne) {
  // Cells of one column, top first: cell 1 holds faces 0 (behind p), 1 (in
  // front of the probe's lower end), 2 and 3 (both at 1, equal); cell 0
  // holds face 4, higher than those but only listed below.
  tools::CollisionMeshSpec mesh = QuadsMesh({Floor(5.0f), Floor(-2000.0f), Floor(1.0f), Floor(1.0f), Floor(2.0f)});
  tools::CollisionGridSpec grid;
  grid.origin = {-5, -10, -5};  // layers of 10: -10 to 0 and 0 to 10
  grid.cells_per_unit = 0.1f;
  grid.counts = {1, 2, 1};
  mesh.grid = grid;
  mesh.cells = {{4}, {0, 1, 2, 3}};
  const TransformSlot& slot = Place(mesh);
  EXPECT_FLOAT_EQ(ProbeMeshGroundHeight(slot, {0, 3, 0}), 1.0f);
  EXPECT_EQ(int32_t{gSlotHitRecord->face_index}, 2) << "an equal height does not replace the first";
  // A point in the lower cell finds face 4 there.
  EXPECT_EQ(ProbeMeshGroundHeight(slot, {0, -9, 0}), *kNoGroundHeight) << "face 4 lies above it";
  EXPECT_FLOAT_EQ(ProbeMeshGroundHeight(slot, {0, 2.5f, 0}), 1.0f);
}

TEST_F(MeshSphereQueriesTest, TheFilterWordsSelectFacesByTheirFlags) {
  tools::CollisionMeshSpec mesh = QuadsMesh({Floor(0.0f)});
  mesh.faces[0].flags = 0x0006;
  const TransformSlot& slot = Place(mesh);
  struct Case {
    uint16_t required, excluded;
    bool tested;
  } cases[] = {{1, 0, false}, {2, 0, true}, {6, 0, true}, {2, 4, false}, {0, 1, true}, {0, 0, true}};
  for (const Case& c : cases) {
    *gSlotQueryRequiredFlags = c.required;
    *gSlotQueryExcludedFlags = c.excluded;
    V3 out{};
    EXPECT_EQ(PushSphereOutOfMesh(slot, out, {0, 0.25f, 0}, 0.5f), c.tested) << c.required << " " << c.excluded;
  }
}

TEST_F(MeshSphereQueriesTest, AQueryAwayFromTheGridTestsNothing) {
  tools::CollisionMeshSpec mesh = QuadsMesh({Floor(0.0f)});
  tools::CollisionGridSpec grid;
  grid.counts = {1, 1, 1};
  mesh.grid = grid;
  const TransformSlot& slot = Place(mesh);
  const V3 far{-5, 0.25f, -5};
  V3 out{};
  EXPECT_FALSE(PushSphereOutOfMesh(slot, out, far, 0.5f));
  EXPECT_EQ(out.y, far.y);
  EXPECT_FALSE(PushSphereOutOfMeshWalls(slot, out, far, 0.5f));
  EXPECT_EQ(out.x, far.x);
  EXPECT_FALSE(SphereTouchesMesh(slot, far, 0.5f));
  EXPECT_EQ(ProbeMeshGroundHeight(slot, far), *kNoGroundHeight);
  EXPECT_TRUE(SphereTouchesMesh(slot, {0.5f, 0.25f, 0.5f}, 0.5f)) << "inside the grid it does";
}

}  // namespace
}  // namespace korvend::collision::test
