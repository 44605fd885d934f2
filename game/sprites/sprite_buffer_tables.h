#pragma once
// What the vertex-buffer and index-buffer tables of a slot share: the model
// they are built from, a zeroed table of 8-byte entries per element, and the
// release of every buffer they name.

#include "generated/default/be.h"

#include <cstdint>

namespace korvend::sprites {

// The slot's model data when it is a converted version-14 model, else 0.
uint32_t SlotModelData(uint32_t slot);
// Stores the element count in `count` and a zeroed table of that many
// entries in `table`; false when the table cannot be had.
bool AllocBufferTable(uint32_t model, be_u32& count, be_u32& table);
// A zeroed array of `parts` names for `entry`; true without allocating for
// 0 parts, false when it cannot be had.
bool AllocEntryNames(uint32_t entry, uint32_t parts);
// Deletes every name of the table with `remove`, frees the name arrays and
// the table, and zeroes the table's address and count.
void ReleaseBufferTable(be_u32& count, be_u32& table, void (*remove)(uint32_t name));

}  // namespace korvend::sprites
