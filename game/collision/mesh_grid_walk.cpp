/*
 * Lists the grid cells a segment passes through, in order from a to b, by stepping to whichever
 * cell boundary the segment meets next. WalkMeshGridCells copies guest points to the host and
 * hands over to WalkMeshGridCellsFrom, which does the walk. The caller's list needs room for
 * kSlotCellListLength entries, as the terminator follows the last cell. Walks cut short by a full
 * list are counted in a total kept across calls.
 */
#include "game/collision/mesh_grid_walk.h"

#include "game/collision/collision_records.h"
#include "game/collision/image_constants_collision.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstdlib>

namespace korvend::collision {
namespace {

constexpr int32_t kListRoom = kSlotCellListLength - 1;
constexpr int32_t kBudgetSlack = 16;
// Cell coordinates stay within this, so that no sum or product below wraps:
// a point this far outside a grid of at most 32,768 cells is as outside as
// any farther one.
constexpr float kCoordinateLimit = 1 << 16;

uint32_t gCutWalks = 0;

int32_t CellCoordinate(float k, float p, float o) {
  // Floor, not truncation: half a cell below the origin must give -1, outside the grid, where
  // truncation would give 0. The NaN and range tests come before the conversion to int, which is
  // undefined for such values.
  const float c = std::floor(k * (p - o));
  if (std::isnan(c)) return -1;
  if (c < -kCoordinateLimit) return -static_cast<int32_t>(kCoordinateLimit);
  if (c > kCoordinateLimit) return static_cast<int32_t>(kCoordinateLimit);
  return static_cast<int32_t>(c);
}

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// True only when both lie beyond the same side. With n = 4, cells -2 and 5 return false because
// the segment between them crosses the grid.
bool BothOutside(int32_t a, int32_t b, int32_t n) { return (a < 0 && b < 0) || (a >= n && b >= n); }

}  // namespace

int32_t WalkMeshGridCells(uint32_t mesh, GuestPtr<be_f32> a, GuestPtr<be_f32> b, GuestPtr<be_i16> list) {
  const float ha[3] = {a[0], a[1], a[2]}, hb[3] = {b[0], b[1], b[2]};
  return WalkMeshGridCellsFrom(mesh, ha, hb, list.get());
}

int32_t WalkMeshGridCellsFrom(uint32_t mesh, const float a_in[3], const float b_in[3], be_i16* list) {
  const auto end = static_cast<int16_t>(kCellListEnd);
  const uint32_t grid_address = GuestRecord<CollisionMesh>(mesh)->grid;
  if (grid_address == 0u) {
    list[0] = 0;
    list[1] = end;
    return 1;
  }
  const CollisionGridHeader& grid = *GuestRecord<CollisionGridHeader>(grid_address);
  const float unit = *kCollisionUnitValue, limit = *kCollisionDegenerateLimit;
  const float far_reciprocal = *kCollisionFarReciprocal, far_value = *kCollisionFarValue;
  const float k = grid.cells_per_unit, s = unit / k;
  int32_t n[3], ca[3], cb[3], step[3];
  float a[3], o[3], r[3];
  for (int axis = 0; axis < 3; ++axis) {
    a[axis] = a_in[axis];
    const float b = b_in[axis];
    o[axis] = grid.origin[axis];
    n[axis] = static_cast<int32_t>(grid.counts[axis].get());
    const float d = b - a[axis];
    // An axis with almost no movement gets a large finite reciprocal, which avoids dividing by
    // zero.
    r[axis] = std::fabs(d) < limit ? far_reciprocal : unit / d;
    ca[axis] = CellCoordinate(k, a[axis], o[axis]);
    cb[axis] = CellCoordinate(k, b, o[axis]);
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (BothOutside(ca[axis], cb[axis], n[axis])) {
      list[0] = end;
      return 0;
    }
    step[axis] = Sign(cb[axis] - ca[axis]);
  }
  // The budget's product is formed in 64 bits: in 32 bits a segment across
  // more than 1,290 cells on every axis wraps it below zero, and the walk
  // would list no cell of a grid the segment passes through.
  int64_t span = 1;
  for (int axis = 0; axis < 3; ++axis) span *= std::abs(int64_t{cb[axis]} - ca[axis]) + 1;
  const int64_t whole = 2 * int64_t{n[0]} * n[1] * n[2];
  // Bounds the walk if rounding makes it miss the end cell. From (0,0,0) to (3,1,0) the span is 4
  // * 2 * 1 = 8, giving 24 rounds in a large grid.
  int32_t budget = static_cast<int32_t>(std::min(span, whole)) + kBudgetSlack;
  int32_t c[3] = {ca[0], ca[1], ca[2]};
  // An axis that does not step keeps the far value, so a stepping axis is chosen before it.
  float t[3] = {far_value, far_value, far_value};
  int32_t written = 0;
  int16_t last = end;
  for (; budget > 0; --budget) {
    const bool inside = c[0] >= 0 && c[0] < n[0] && c[1] >= 0 && c[1] < n[1] && c[2] >= 0 && c[2] < n[2];
    if (inside) {
      // With nx = 4 and nz = 3, cell (1, 2, 1) is 1 + 4 * (1 + 3 * 2) = 29. At most 32,768 cells
      // keeps the index within 16 signed bits and clear of the terminator.
      const auto index = static_cast<int16_t>(c[0] + n[0] * (c[2] + n[2] * c[1]));
      if (written == 0 || last != index) {
        if (written == kListRoom) {
          if (gCutWalks++ == 0) {
            VELA_LOG("collision", spdlog::level::warn, "a segment walk passed {} grid cells; it ends there", kListRoom);
          }
          break;
        }
        list[written++] = index;
        last = index;
      }
    }
    // Tested after the cell is listed, so the end cell is included.
    if (c[0] == cb[0] && c[1] == cb[1] && c[2] == cb[2]) break;
    if (BothOutside(c[0], cb[0], n[0]) || BothOutside(c[1], cb[1], n[1]) || BothOutside(c[2], cb[2], n[2])) break;
    for (int axis = 0; axis < 3; ++axis) {
      // Moving up, the next boundary is the cell's far side; moving down, its near side. With cell
      // size 2, origin 0 and a segment from 1 to 9, leaving cell 0 gives t = (2 - 1) / 8 = 0.125.
      if (step[axis] > 0) t[axis] = (float(c[axis] + 1) * s + o[axis] - a[axis]) * r[axis];
      if (step[axis] < 0) t[axis] = (float(c[axis]) * s + o[axis] - a[axis]) * r[axis];
    }
    // On a tie x gives way to y, and both give way to z, so a segment through a cell corner moves
    // along one axis per round.
    if (t[0] < t[1] && t[0] < t[2]) {
      c[0] += step[0];
    } else if (t[1] < t[2] && t[1] <= t[0]) {
      c[1] += step[1];
    } else {
      c[2] += step[2];
    }
  }
  list[written] = end;
  return written;
}

uint32_t CutMeshGridWalks() { return gCutWalks; }

}  // namespace korvend::collision
