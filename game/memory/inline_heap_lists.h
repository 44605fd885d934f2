#pragma once
// The two lists of the inline heap: every header in address order, and the
// free headers in address order, both circular through the heap's head node.
// The free list's host-side index (inline_heap_index.h) is kept in step by
// the heap's operations: these list operations touch guest memory only.

#include "game/memory/free_block_index.h"
#include "game/memory/inline_heap.h"

#include <cstdint>

namespace korvend::core {

inline bool IsBlockInUse(uint32_t header) { return (HeaderAt(header).flags & kBlockInUse) != 0; }

// Bytes from the header to the next header; the end sentinel, last in the
// list, reaches to the end of the managed memory.
uint32_t BlockExtent(const InlineHeap& heap, uint32_t header);

// Clears all 32 bytes and tags the header as a free block.
void MakeFreeHeader(uint32_t header);

void LinkAfter(uint32_t position, uint32_t header);
void LinkFreeAfter(uint32_t position, uint32_t header);
void Unlink(uint32_t header);
void UnlinkFree(uint32_t header);

// Links the header into the free list at its address position, found through
// the index, unless it is listed already (then false). The index itself is
// the caller's to update, since the caller knows the merged extent.
bool InlineHeapInsertFree(uint32_t heap, const FreeBlockIndex& index, uint32_t header);

}  // namespace korvend::core
