#pragma once
// The guest-heap check on an inline heap (see heap_guard.h). The heap set's
// inline heaps are checked from their creation (heap_set_guard.h); a heap
// laid out by InlineHeapConstruct alone keeps the plain behaviour.
//
// A checked block keeps its header directly in front of the caller's bytes,
// where every reader of a block expects it, so the header is the guard in
// front: its words are checked against what the allocation left in them,
// and its links against its neighbours. Behind the caller's bytes the heap
// adds kTailGuardSize bytes to the request; everything from the caller's
// last byte to the next header is the tail guard. The header's requested
// size stays the caller's. A freed block is poisoned and, once the heap
// holds freed blocks back (QuarantineInlineHeap), stays in use for the heap
// until the quarantine pushes it out; an allocation that finds no room
// releases the quarantine and tries once more, so the check never refuses a
// request that fits without it.

#include <cstdint>

namespace korvend::core {

// Starts checking a heap just constructed; its freed blocks go back at once.
void CheckInlineHeap(uint32_t heap);
// From now on the checked heap holds freed blocks back.
void QuarantineInlineHeap(uint32_t heap);
bool IsInlineHeapChecked(uint32_t heap);
// A checked heap constructed again: the quarantine is verified and the
// blocks of the old layout forgotten.
void RestartInlineHeapCheck(uint32_t heap);
// A checked heap about to give its memory back: the quarantine is verified,
// then the heap is no longer checked.
void EndInlineHeapCheck(uint32_t heap);

uint32_t CheckedInlineHeapAllocate(uint32_t heap, uint32_t size, uint32_t slot, uint32_t owner_tag,
                                   uint32_t alignment);
uint32_t CheckedInlineHeapFree(uint32_t heap, uint32_t block);
bool IsQuarantinedInlineBlock(uint32_t heap, uint32_t block);
// A walk over the heap (statistics, dump): verifies every checked block and
// releases the quarantine, so the walk sees the heap as its callers left it.
void CheckInlineHeapWalk(uint32_t heap);

}  // namespace korvend::core
