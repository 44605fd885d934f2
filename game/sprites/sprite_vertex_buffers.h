#pragma once
// The vertex-buffer table of a slot (slot +268 count, +272 table): per
// element an entry {part count, one buffer name per part}. Each part's
// separate streams are interleaved into one static vertex buffer, vertex
// after vertex, the kinds of its format in ascending order. Every function
// takes the slot's address.

#include <cstdint>

namespace korvend::sprites {

// A new vertex buffer of the part's vertices, with the part's format given
// to the renderer, or 0 when it has no vertices or no room for the block.
uint32_t CreatePartVertexBuffer(uint32_t part);
// Fills one table entry from the element; 0 when its name array cannot be had.
uint32_t CreateElementVertexBuffers(uint32_t entry, uint32_t element);
// The whole table at once: 1, or 0 without a model or on a failed
// allocation (the elements built before it keep their buffers).
uint32_t BuildSpriteRecordTable(uint32_t slot);
// The same across calls, resuming at the step counter (slot +504): builds
// elements until `budget` clock units have passed in this call (at least
// one each call). 1 while elements remain, 0 when done or on a failure.
uint32_t BuildSpriteRecordTableStep(uint32_t slot, uint32_t budget);
// Deletes every buffer of the table and frees it; only zeroes the count when
// no table was built.
void ReleaseElementVertexBuffers(uint32_t slot);

}  // namespace korvend::sprites
