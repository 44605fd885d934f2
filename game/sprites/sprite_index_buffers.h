#pragma once
// The index-buffer table of a slot (slot +276 count, +280 table): per
// element an entry {part count, one buffer name per part}. A part's buffer
// joins the 16-bit index lists of its groups in group order; each such
// group's +88 receives its list's byte offset. 32-bit lists stay out.

#include <cstdint>

namespace korvend::sprites {

// Builds the part's joined index buffer and stores its name at
// `name_address`: 0 when the part has no 16-bit indices or no room for the
// block. Always 1.
uint32_t BuildMeshIndexBuffer(uint32_t name_address, uint32_t part);
// The whole table of the slot (its address) at once: 1, or 0 without a
// model or on a failed allocation.
uint32_t BuildSpriteMeshTable(uint32_t slot);
// Deletes every buffer of the table and frees it; only zeroes the count when
// no table was built.
void ReleaseElementIndexBuffers(uint32_t slot);

}  // namespace korvend::sprites
