/*
 * Turns a position, with or without a radius, into the list of grid cells a query has to test. A
 * gatherer first lets GridOf settle a mesh without grid, then computes clamped cell ranges with
 * Grid and feeds the indices to CellListWriter. End has to run on the paths that use the writer,
 * because it writes the end mark. The order of visiting decides which cells are lost when the list
 * fills up.
 */
#include "game/collision/cell_gathering.h"

#include "game/collision/collision_records.h"
#include "game/core/float_truncation.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::collision {
namespace {

// One entry stays back for the end mark, which at the latest lands in the last element.
constexpr int32_t kListRoom = kSlotCellListLength - 1;

uint32_t gCutGathers = 0;

int32_t Trunc(float v) { return core::TruncateSaturating<int32_t>(v); }

// The grid of a mesh as the gatherers read it.
struct Grid {
  float o[3];
  float s;
  int32_t n[3];

  explicit Grid(const CollisionGridHeader& h) {
    for (int axis = 0; axis < 3; ++axis) {
      o[axis] = h.origin[axis];
      n[axis] = Trunc(h.counts[axis]);
    }
    s = h.cells_per_unit;
  }
  // Truncation toward zero makes cell 0 reach one cell below the origin: with origin 0 and s =
  // 0.5, q = -1 gives -0.5 and so cell 0, while q = -2 gives -1.
  int32_t Cell(int axis, float q) const { return Trunc((q - o[axis]) * s); }
  // x runs fastest, then z, then y, so a y layer is contiguous. With n = {4, 2, 3}, cell x 1, y 1,
  // z 2 is 1 + 4 * (2 + 3 * 1) = 21.
  int32_t Index(int32_t ix, int32_t iy, int32_t iz) const { return ix + n[0] * (iz + n[2] * iy); }
  // The part of lo..hi inside 0..n-1 on that axis (empty when last < first):
  // the cells outside are skipped, so only these are visited.
  int32_t First(int32_t lo) const { return std::max(lo, 0); }
  int32_t Last(int axis, int32_t hi) const { return std::min(hi, n[axis] - 1); }
};

// Appends cells up to the list's room and ends the list.
class CellListWriter {
 public:
  explicit CellListWriter(be_i16* list) : list_(list) {}
  // false once the list is full: the cell is dropped and the gather ends.
  bool Add(int32_t index) {
    // Only a cell beyond the room marks the gather as cut; a list of exactly 127 cells is
    // complete.
    if (count_ == kListRoom) {
      cut_ = true;
      return false;
    }
    // The group check caps a grid at 32,768 cells, so indices end at 32,767: they fit 16 signed
    // bits and cannot look like the end mark.
    list_[count_++] = static_cast<int16_t>(index);
    return true;
  }
  int32_t End() {
    list_[count_] = static_cast<int16_t>(kCellListEnd);
    // The counter rises only for cut gathers, and the post-increment lets just the first of them
    // log.
    if (cut_ && gCutGathers++ == 0) {
      VELA_LOG("collision", spdlog::level::warn, "a sphere query reached more than {} grid cells; it tests those",
               kListRoom);
    }
    return count_;
  }

 private:
  be_i16* list_;
  int32_t count_ = 0;
  bool cut_ = false;
};

// The whole mesh as cell 0 when it has no grid.
const CollisionGridHeader* GridOf(uint32_t mesh, be_i16* list) {
  const uint32_t grid = GuestRecord<CollisionMesh>(mesh)->grid;
  if (grid != 0u) return GuestRecord<CollisionGridHeader>(grid);
  list[0] = 0;
  list[1] = static_cast<int16_t>(kCellListEnd);
  return nullptr;
}

}  // namespace

int32_t GatherCellsInBox(uint32_t mesh, V3 p, be_i16* list, float r) {
  const CollisionGridHeader* header = GridOf(mesh, list);
  if (header == nullptr) return 1;
  const Grid g(*header);
  const float c[3] = {p.x, p.y, p.z};
  int32_t lo[3], hi[3];
  for (int axis = 0; axis < 3; ++axis) {
    // With origin 0, s = 0.25, centre 10 and r = 3 the ends are trunc(1.75) = 1 and trunc(3.25) =
    // 3, so three cells on this axis.
    lo[axis] = g.First(g.Cell(axis, c[axis] - r));
    hi[axis] = g.Last(axis, g.Cell(axis, c[axis] + r));
  }
  CellListWriter out(list);
  for (int32_t iy = lo[1]; iy <= hi[1]; ++iy) {
    for (int32_t iz = lo[2]; iz <= hi[2]; ++iz) {
      for (int32_t ix = lo[0]; ix <= hi[0]; ++ix) {
        // Layers ascend, so a full list loses the upper ones. Five cells per axis (125) still fit;
        // six (216) do not.
        if (!out.Add(g.Index(ix, iy, iz))) return out.End();
      }
    }
  }
  return out.End();
}

int32_t GatherCellsInLayer(uint32_t mesh, V3 p, be_i16* list, float r) {
  const CollisionGridHeader* header = GridOf(mesh, list);
  if (header == nullptr) return 1;
  const Grid g(*header);
  CellListWriter out(list);
  const int32_t iy = g.Cell(1, p.y);
  // Unlike x and z, the layer is not clamped: a centre outside the grid's height yields an empty,
  // ended list.
  if (iy < 0 || iy >= g.n[1]) return out.End();
  const int32_t x0 = g.First(g.Cell(0, p.x - r)), x1 = g.Last(0, g.Cell(0, p.x + r));
  const int32_t z0 = g.First(g.Cell(2, p.z - r)), z1 = g.Last(2, g.Cell(2, p.z + r));
  for (int32_t iz = z0; iz <= z1; ++iz) {
    for (int32_t ix = x0; ix <= x1; ++ix) {
      if (!out.Add(g.Index(ix, iy, iz))) return out.End();
    }
  }
  return out.End();
}

int32_t GatherCellsInColumn(uint32_t mesh, V3 p, be_i16* list) {
  const CollisionGridHeader* header = GridOf(mesh, list);
  if (header == nullptr) return 1;
  const Grid g(*header);
  CellListWriter out(list);
  const int32_t ix = g.Cell(0, p.x), iz = g.Cell(2, p.z);
  int32_t iy = g.Cell(1, p.y);
  if (ix < 0 || ix >= g.n[0] || iy < 0 || iz < 0 || iz >= g.n[2]) return out.End();
  // Only the height is clamped, and only from above: in a grid of 4 layers a point in layer 9
  // visits 3, 2, 1, 0.
  if (iy >= g.n[1]) iy = g.n[1] - 1;
  for (; iy >= 0; --iy) {
    // Going top down, a full list drops the lowest cells, those farthest below the point.
    if (!out.Add(g.Index(ix, iy, iz))) break;
  }
  return out.End();
}

uint32_t CutCellGathers() { return gCutGathers; }

}  // namespace korvend::collision
