#pragma once
// The descriptor heap's host-side index, kept beside the heap object
// (heap_index_table.h): its free blocks by start and size, so that first fit
// from either end is a walk down a tree, and every block's node by start, so
// that a free finds its block without walking the list. The node lists in
// guest memory stay the record that the statistics, the dump and the checks
// read; every change to a block's start, size or state goes to both.

#include "game/memory/free_block_index.h"

#include <cstdint>
#include <unordered_map>

namespace korvend::core {

struct DescriptorHeapIndex {
  FreeBlockIndex free_blocks;
  std::unordered_map<uint32_t, uint32_t> node_at;  // start of every listed block -> its node
};

// The heap's index, emptied; nullptr, with an error in the log, when all
// indexes are taken.
DescriptorHeapIndex* ResetDescriptorHeapIndex(uint32_t heap);
// The heap's index; nullptr for a heap that was never constructed or was destroyed.
DescriptorHeapIndex* DescriptorHeapIndexOf(uint32_t heap);
void DropDescriptorHeapIndex(uint32_t heap);

}  // namespace korvend::core
