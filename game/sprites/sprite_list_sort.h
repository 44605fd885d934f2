#pragma once
// Sorting a sprite list before it is drawn: the payloads (record addresses)
// move through a temporary array, the nodes keep their places. A comparator
// is a guest function c(x, y) answering non-zero when x must come before y.

#include "game/sprites/sprite_queue_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::sprites {

// Descending depth: non-zero when a's depth is greater than b's (NaN: 0).
uint32_t SpriteRecordDepthGreater(uint32_t a, uint32_t b);
// Ascending depth: non-zero when a's depth is less than b's (NaN: 0).
uint32_t CompareRecordDepthLess(uint32_t a, uint32_t b);

// Puts the median of the three slots under the comparator into the middle.
void SpriteOrderThree(uint32_t first, uint32_t middle, uint32_t last, uint32_t comparator);

// One unstable introsort of the 32-bit words in [start, end); count is their
// number and sets the depth budget.
void SpriteSortArray(uint32_t start, uint32_t end, int32_t count, uint32_t comparator);

// Sorts the list's payloads; a list of at most one node allocates nothing.
void SpriteListSortPayloads(GuestPtr<SpriteList> list, uint32_t comparator);

}  // namespace korvend::sprites
