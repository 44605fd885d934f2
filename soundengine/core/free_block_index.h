#pragma once
// The host's index of each engine heap's free blocks, in address order (the
// order of the heap's block list). The heap's searches walk it instead of
// the whole list, which holds every block in use as well. Only the heap's
// own operations change a block's use or the list, and each of them keeps
// the index in step; a heap with no index yet gets one built from its list.

#include <cstdint>
#include <mutex>
#include <vector>

namespace korvend::soundengine {

using FreeBlocks = std::vector<uint32_t>;

// Held around every heap operation that reads or changes an index.
std::unique_lock<std::mutex> LockFreeBlockIndexes();
// The heap's free blocks, built from its block list when it has none.
FreeBlocks& FreeBlocksOf(uint32_t heap);
// A heap made in [heap, heap + size): the indexes of heaps inside the
// buffer are dropped, and the new heap's one free block is `first`.
void ResetFreeBlocks(uint32_t heap, uint32_t size, uint32_t first);
void DropFreeBlocks(uint32_t heap);

void AddFreeBlock(FreeBlocks& blocks, uint32_t block);
void RemoveFreeBlock(FreeBlocks& blocks, uint32_t block);
// Removes the free blocks above `low` up to and including `high`.
void RemoveFreeBlocksAbove(FreeBlocks& blocks, uint32_t low, uint32_t high);

}  // namespace korvend::soundengine
