#pragma once
// The free-block index of each inline heap, kept on the host beside the heap
// object (heap_index_table.h). The free list in guest memory stays the record
// every walker reads; the index mirrors it (address and extent of every free
// block) so that first fit and the free list's insert position cost a walk
// down a tree. Every change to the free list or to a free block's extent goes
// to both.

#include "game/memory/free_block_index.h"

#include <cstdint>

namespace korvend::core {

// The heap's index, emptied; nullptr, with an error in the log, when all
// indexes are taken.
FreeBlockIndex* ResetInlineHeapIndex(uint32_t heap);
// The heap's index; nullptr for a heap that was never constructed.
FreeBlockIndex* InlineHeapIndexOf(uint32_t heap);
// Forgets the heap's index, if it has one.
void DropInlineHeapIndex(uint32_t heap);

}  // namespace korvend::core
