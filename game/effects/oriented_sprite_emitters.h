#pragma once
// The oriented sprite emitters: every visible particle of a record one quad
// textured from its animation frame, culled by a bounding sphere before
// any vertex is reserved, placed in one of four forms chosen by the
// definition's flags: a view-space quad scaled by the record's matrix, a
// world-space quad along the velocity, a world-space quad turned to the
// camera, or a local quad from the position toward position + velocity.
// The sorted form queues each quad as a draw of its own; the plain form one
// draw with the last quad's material.

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kOrientedFormShift = 9;
inline constexpr uint32_t kOrientedFormMask = 3;

// The draw routines of a record index; always 1.
int32_t DrawSortedOrientedSprites(int32_t record_index);
int32_t DrawOrientedSprites(int32_t record_index);

}  // namespace korvend::effects
