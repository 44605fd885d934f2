#pragma once
// The grid cells a sphere query visits, written into a cell list as signed
// 16-bit indices ended by 0xFFFF: every cell of the box around a sphere,
// the cells of the one layer holding a centre over its horizontal reach,
// or the column below a point from its layer down. A coordinate falls into
// cell trunc((q - origin) * cells per unit), truncated toward zero and
// saturating; cells outside the grid are skipped. A mesh without grid is
// cell 0. A list holds 127 cells: a gatherer stops there (counted, warned
// once per run) and the query tests the cells it has.

#include "game/collision/collision_vectors.h"
#include "generated/default/be.h"

#include <cstdint>

namespace korvend::collision {

// Cells of the box p +- r: y outermost, then z, then x, each ascending.
int32_t GatherCellsInBox(uint32_t mesh, V3 p, be_i16* list, float r);
// Cells of p's layer over x and z within p +- r: z, then x, ascending.
int32_t GatherCellsInLayer(uint32_t mesh, V3 p, be_i16* list, float r);
// p's cell and those below it, top first; a point above the grid starts at
// the top layer.
int32_t GatherCellsInColumn(uint32_t mesh, V3 p, be_i16* list);

// How many gathers so far were cut at the list's room.
uint32_t CutCellGathers();

}  // namespace korvend::collision
