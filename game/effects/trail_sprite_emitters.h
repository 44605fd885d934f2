#pragma once
// The trail sprite emitters: every live particle of a record a facing
// sprite, and the gap toward its newer neighbour filled with gap sprites
// spaced by the neighbours' trail weights, so the trail reads as one line.
// The batched form queues one draw for the call, keyed by its nearest
// sprite; the separate form queues each sprite as a draw of its own.

#include <cstdint>

namespace korvend::effects {

// The draw routines of a record index; always 0.
int32_t DrawTrailSpritesBatched(int32_t record_index);
int32_t DrawTrailSpritesSeparately(int32_t record_index);

}  // namespace korvend::effects
