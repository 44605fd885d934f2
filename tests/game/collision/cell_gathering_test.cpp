// The three gatherers over one table of cases on a 4 x 3 x 4 grid with one
// cell per unit at the origin: ranges by truncation, cells outside skipped,
// the orders of the box, the layer and the column, no grid, and a box over
// more cells than the list holds.

#include "game/collision/cell_gathering.h"
#include "tests/game/collision/collision_fixture.h"

#include <limits>
#include <vector>

namespace korvend::collision::test {
namespace {

// Runs the box, layer and column gatherers through one helper and compares the cells they list
// with the expected ones, in order. The fixture installs a group of three meshes: a small grid, a
// mesh without a grid, and a grid with more cells than the list can hold. All gatherers write into
// the same shared list, so Run copies the cells out before the next gather overwrites them.
enum class Gather { kBox, kLayer, kColumn };

// Without counts the mesh is returned as it is and has no grid. With counts it gets one cell list
// per cell, 4 x 3 x 4 = 48 for the small grid, each naming face 0.
tools::CollisionMeshSpec GridMesh(std::optional<std::array<int32_t, 3>> counts) {
  tools::CollisionMeshSpec mesh = tools::PlaneMesh(1, 0.0f, 1.0f, 1);
  if (!counts) return mesh;
  tools::CollisionGridSpec grid;
  grid.counts = *counts;
  mesh.grid = grid;
  mesh.cells.assign(static_cast<size_t>((*counts)[0] * (*counts)[1] * (*counts)[2]), {0});
  return mesh;
}

class CellGatheringTest : public CollisionTest {
 protected:
  // The position in this list is the mesh number used by the tests. Mesh 2 has 8 x 4 x 8 = 256
  // cells, twice what a list of 128 places could take.
  void SetUp() override {
    CollisionTest::SetUp();
    tools::CollisionGroupSpec group;
    group.meshes = {GridMesh(std::array<int32_t, 3>{4, 3, 4}), GridMesh(std::nullopt),
                    GridMesh(std::array<int32_t, 3>{8, 4, 8})};
    korvend::test::InstallCollisionGroup(1, group);
  }
  uint32_t Mesh(int m) const { return GuestRecord<be_u32>(GroupAt(1).data)[m]; }
  // Returns the cells up to the end mark and hands the gatherer's own count back separately, so a
  // test can hold the two against each other. The radius is ignored for a column.
  std::vector<int32_t> Run(Gather g, int mesh, V3 p, float r, int32_t& count) {
    be_i16* list = gSlotCellList->data();
    switch (g) {
      case Gather::kBox: count = GatherCellsInBox(Mesh(mesh), p, list, r); break;
      case Gather::kLayer: count = GatherCellsInLayer(Mesh(mesh), p, list, r); break;
      case Gather::kColumn: count = GatherCellsInColumn(Mesh(mesh), p, list); break;
    }
    std::vector<int32_t> cells;
    // Relies on the end mark being written in every case, also for an empty result.
    for (int i = 0; static_cast<uint16_t>(list[i].get()) != kCellListEnd; ++i) cells.push_back(list[i]);
    return cells;
  }
};

// On the small grid a cell's number is x + 4z + 16y. The column at x 1.5, z 2.5 is therefore 1 + 8
// = 9 in the lowest layer, with 25 and 41 above it. Truncation goes towards zero: -0.5 becomes
// cell 0 while -1.5 becomes -1 and is skipped.
TEST_F(CellGatheringTest, EachGathererListsItsCellsInItsOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Gather gather;
    int mesh;
    V3 p;
    float r;
    std::vector<int32_t> cells;
  } cases[] = {
      {"a box wholly outside", Gather::kBox, 0, {10, 10, 10}, 1.0f, {}},
      {"0.5 cell widths below the origin on x is cell 0", Gather::kBox, 0, {-0.5f, 0.5f, 0.5f}, 0.0f, {0}},
      {"1.5 cell widths below is outside", Gather::kBox, 0, {-1.5f, 0.5f, 0.5f}, 0.0f, {}},
      {"a box over two layers: y, then z, then x", Gather::kBox, 0, {1, 1, 1}, 0.25f, {0, 1, 4, 5, 16, 17, 20, 21}},
      {"a box reaching past the grid lists the cells inside", Gather::kBox, 0, {3.5f, 0.5f, 0.5f}, 0.75f,
       {2, 3, 6, 7, 18, 19, 22, 23}},
      {"a NaN centre lists nothing", Gather::kBox, 0, {nan, 0.5f, 0.5f}, 1.0f, {}},
      {"the centre's layer only: z, then x", Gather::kLayer, 0, {1, 1.5f, 1}, 0.25f, {16, 17, 20, 21}},
      {"a layer one cell below the grid, any radius", Gather::kLayer, 0, {1, -1.5f, 1}, 100.0f, {}},
      {"a column above the grid, top first", Gather::kColumn, 0, {1.5f, 10, 2.5f}, 0.0f, {41, 25, 9}},
      {"a column from the point's layer down", Gather::kColumn, 0, {1.5f, 1.5f, 2.5f}, 0.0f, {25, 9}},
      {"a column beside the grid", Gather::kColumn, 0, {4.5f, 1, 1}, 0.0f, {}},
      {"a column below the grid", Gather::kColumn, 0, {1, -1.5f, 1}, 0.0f, {}},
      {"no grid: box", Gather::kBox, 1, {50, 50, 50}, 1.0f, {0}},
      {"no grid: layer", Gather::kLayer, 1, {50, 50, 50}, 1.0f, {0}},
      {"no grid: column", Gather::kColumn, 1, {50, 50, 50}, 0.0f, {0}},
  };
  for (const Case& c : cases) {
    int32_t count = -1;
    EXPECT_EQ(Run(c.gather, c.mesh, c.p, c.r, count), c.cells) << c.name;
    // The count leaves out the end mark: 8 for the box over two layers, 0 where nothing is listed.
    EXPECT_EQ(count, static_cast<int32_t>(c.cells.size())) << c.name;
  }
}

// The box reaches beyond the grid on all sides, so all 256 cells qualify. One place is kept for
// the end mark.
TEST_F(CellGatheringTest, ABoxOverMoreCellsThanTheListHoldsStopsAt127) {
  // A running total, hence read first; one cut gather adds 1, however many cells were dropped.
  const uint32_t cut = CutCellGathers();
  int32_t count = 0;
  const std::vector<int32_t> cells = Run(Gather::kBox, 2, {4, 2, 4}, 10.0f, count);
  EXPECT_EQ(count, kSlotCellListLength - 1);
  ASSERT_EQ(cells.size(), 127u) << "ended by the terminator in the last place";
  EXPECT_EQ(cells.front(), 0);
  // A layer has 64 cells, so the list holds all of layer 0 and 63 of layer 1, without a gap.
  EXPECT_EQ(cells.back(), 126) << "the first 127 in the box's order";
  EXPECT_EQ(CutCellGathers(), cut + 1);
}

}  // namespace
}  // namespace korvend::collision::test
