#pragma once
// Once a converted model's vertex and index data sit in renderer buffers, the
// bulk data is cut out of the block, the block moves to the game heap at its
// new size and its offsets become addresses again.

#include <cstdint>

namespace korvend::sprites {

// Compacts the model data of the load request at `request`, moves it into a
// block of heap 4 and relocates it; the data's address afterwards (the old
// one, relocated, when heap 4 has no room).
uint32_t CompactSpriteLayoutData(uint32_t request);

// Removes every part's bulk data from the `size`-byte block and leaves all
// offsets in file form; the bytes removed. A block whose version is not 14
// is left alone; without room for the sort's work array nothing is removed
// (the offsets still go back to file form).
uint32_t CompactSpriteModelData(uint32_t data, uint32_t size);
// Removes the bulk data inside one element block of `extent` bytes; the bytes removed.
uint32_t CompactElementRecord(uint32_t element, uint32_t extent);
// qsort comparator over a work array of element-table entry addresses: the
// entries' values (element addresses), unsigned.
int32_t CompareElementRecordAddresses(uint32_t a, uint32_t b);

// Turns the offsets of a compacted version-14 block into addresses again.
void RelocateSpriteModelData(uint32_t data);
// Adds the element's address to a part's non-zero offsets.
void RelocateSpriteGroup(uint32_t part, uint32_t element);

}  // namespace korvend::sprites
