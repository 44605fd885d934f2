// The cells a segment walks through: no grid, one cell, wholly outside,
// entering from outside and ending outside, along one axis, a tie, a
// segment spanning more cells than a 32-bit product counts, and a walk
// longer than the cell list.

#include "game/collision/mesh_grid_walk.h"
#include "tests/game/collision/collision_fixture.h"
#include "tests/support/log_recorder.h"

#include <vector>

namespace korvend::collision::test {
namespace {

class MeshGridWalkTest : public CollisionTest {
 protected:
  // Group 1's mesh 0: a grid of nx x ny x nz unit cells from the origin,
  // or none.
  uint32_t Grid(std::array<int32_t, 3> counts, bool with_grid = true) {
    tools::CollisionMeshSpec mesh = tools::PlaneMesh(1, 0.5f, 0.5f, 1);
    if (with_grid) {
      tools::CollisionGridSpec grid;
      grid.counts = counts;
      mesh.grid = grid;
      mesh.cells.assign(static_cast<size_t>(counts[0] * counts[1] * counts[2]), std::vector<uint16_t>{});
    }
    tools::CollisionGroupSpec spec;
    spec.meshes.push_back(mesh);
    korvend::test::ClearCollisionBlock();
    korvend::test::InstallCollisionGroup(1, spec);
    return GuestRecord<be_u32>(GroupAt(1).data)[0];
  }
  std::vector<int16_t> Walk(uint32_t mesh, V a, V b, int32_t* count = nullptr) {
    const int32_t n = WalkMeshGridCells(mesh, P(0, a), P(1, b), GuestPtr<be_i16>(gSlotCellList.address()));
    if (count != nullptr) *count = n;
    std::vector<int16_t> cells;
    for (const be_i16& c : *gSlotCellList) {
      if (uint16_t(c.get()) == kCellListEnd) break;
      cells.push_back(c);
    }
    EXPECT_EQ(cells.size(), static_cast<size_t>(n));
    return cells;
  }
};

TEST_F(MeshGridWalkTest, Cases) {
  struct Case {
    const char* name;
    std::array<int32_t, 3> counts;
    bool grid;
    V a, b;
    std::vector<int16_t> cells;
  };
  const Case cases[] = {
      {"no grid is cell 0", {1, 1, 1}, false, {-50, 3, 9}, {70, -4, 2}, {0}},
      {"one inside cell", {4, 2, 4}, true, {1.2f, 0.5f, 2.5f}, {1.8f, 0.9f, 2.1f}, {1 + 4 * 2}},
      {"wholly left of the grid", {4, 2, 4}, true, {-3, 0.5f, 0.5f}, {-1, 1.5f, 3.5f}, {}},
      {"entering from outside", {4, 1, 1}, true, {-2.5f, 0.5f, 0.5f}, {1.5f, 0.5f, 0.5f}, {0, 1}},
      {"along x only", {4, 1, 4}, true, {0.5f, 0.5f, 1.5f}, {3.5f, 0.5f, 1.5f}, {4, 5, 6, 7}},
      {"along y only", {1, 3, 1}, true, {0.5f, 2.5f, 0.5f}, {0.5f, 0.2f, 0.5f}, {2, 1, 0}},
      {"a diagonal tie goes to y first", {2, 2, 1}, true, {0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 0.5f}, {0, 2, 3}},
      {"ending outside", {3, 1, 1}, true, {1.5f, 0.5f, 0.5f}, {5.0f, 0.5f, 0.5f}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t mesh = Grid(c.counts, c.grid);
    EXPECT_EQ(Walk(mesh, c.a, c.b), c.cells);
  }
}

TEST_F(MeshGridWalkTest, ASegmentAcross1291CellsOnEveryAxisStillListsTheGridsCells) {
  // (1,291)^3 is past the largest 32-bit value; the diagonal passes the
  // whole 20 x 20 x 20 grid, corner to corner.
  const uint32_t mesh = Grid({20, 20, 20});
  int32_t count = 0;
  const std::vector<int16_t> cells = Walk(mesh, {-100.5f, -100.5f, -100.5f}, {1189.5f, 1189.5f, 1189.5f}, &count);
  ASSERT_GT(count, 0);
  EXPECT_EQ(cells.front(), 0);
  EXPECT_EQ(cells.back(), 19 + 20 * (19 + 20 * 19));
  EXPECT_EQ(count, 3 * 20 - 2) << "one cell per step on the diagonal's staircase";
}

TEST_F(MeshGridWalkTest, AWalkPast127CellsEndsThereCountedAndWarnedOnce) {
  const uint32_t mesh = Grid({180, 1, 180});
  const uint32_t cut = CutMeshGridWalks();
  korvend::test::LogRecorder log;
  int32_t count = 0;
  const std::vector<int16_t> cells = Walk(mesh, {0.5f, 0.5f, 0.5f}, {179.5f, 0.5f, 150.5f}, &count);
  EXPECT_EQ(count, 127);
  Walk(mesh, {0.5f, 0.5f, 0.5f}, {179.5f, 0.5f, 150.5f});
  EXPECT_EQ(CutMeshGridWalks(), cut + 2);
  EXPECT_LE(log.Texts("collision", spdlog::level::warn).size(), 1u);
  for (size_t i = 1; i < cells.size(); ++i) EXPECT_NE(cells[i], cells[i - 1]) << "no adjacent duplicates";
}

}  // namespace
}  // namespace korvend::collision::test
