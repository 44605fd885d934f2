#pragma once
// The cells of a mesh's grid that a segment passes through, in order from
// its first point to its second (a three-dimensional grid traversal), so the
// segment queries test only the faces listed in those cells.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// Writes the cell indices from a to b (mesh-local) into `list`, no two equal
// ones next to each other, ended by 0xFFFF, and answers how many it wrote. A
// mesh without grid is cell 0. The list holds 127 cells: a longer walk ends
// there (warned once per run).
int32_t WalkMeshGridCells(uint32_t mesh, GuestPtr<be_f32> a, GuestPtr<be_f32> b, GuestPtr<be_i16> list);
// The same walk with the points given on the host.
int32_t WalkMeshGridCellsFrom(uint32_t mesh, const float a[3], const float b[3], be_i16* list);

// How many walks so far were cut at the list's room.
uint32_t CutMeshGridWalks();

}  // namespace korvend::collision
