/*
 * Keeps, for each heap address, a sorted vector of that heap's free block addresses in one
 * process-wide map. FreeBlocksOf finds a vector or fills it from the heap's block list on first
 * use, and the add and remove helpers edit it by binary search. Only LockFreeBlockIndexes touches
 * the mutex, so a caller holds that lock across the lookup and its use of the returned reference.
 */
#include "soundengine/core/free_block_index.h"

#include "generated/default/guest_pointer.h"
#include "soundengine/core/engine_heap.h"

#include <algorithm>
#include <map>

namespace korvend::soundengine {
namespace {

std::mutex gIndexLock;

// Never destroyed: engine threads may still use a heap while the process
// exits.
std::map<uint32_t, FreeBlocks>& Indexes() {
  static auto* indexes = new std::map<uint32_t, FreeBlocks>;
  return *indexes;
}

// Appends in list order without sorting, so the binary searches below depend on the list running
// in ascending address order.
FreeBlocks BuildFromList(uint32_t heap) {
  FreeBlocks blocks;
  for (uint32_t block = GuestRecord<EngineHeap>(heap)->first; block != 0u;
       block = GuestRecord<EngineHeapBlock>(block)->next) {
    if (GuestRecord<EngineHeapBlock>(block)->in_use == 0u) blocks.push_back(block);
  }
  return blocks;
}

}  // namespace

std::unique_lock<std::mutex> LockFreeBlockIndexes() { return std::unique_lock<std::mutex>(gIndexLock); }

FreeBlocks& FreeBlocksOf(uint32_t heap) {
  std::map<uint32_t, FreeBlocks>& indexes = Indexes();
  const auto found = indexes.find(heap);
  if (found != indexes.end()) return found->second;
  return indexes.emplace(heap, BuildFromList(heap)).first->second;
}

void ResetFreeBlocks(uint32_t heap, uint32_t size, uint32_t first) {
  const uint32_t end = size > UINT32_MAX - heap ? UINT32_MAX : heap + size;
  std::map<uint32_t, FreeBlocks>& indexes = Indexes();
  // The range starts at heap itself because emplace leaves an existing key unchanged, so an old
  // index has to go first.
  indexes.erase(indexes.lower_bound(heap), indexes.lower_bound(end));
  indexes.emplace(heap, FreeBlocks{first});
}

void DropFreeBlocks(uint32_t heap) { Indexes().erase(heap); }

void AddFreeBlock(FreeBlocks& blocks, uint32_t block) {
  const auto at = std::lower_bound(blocks.begin(), blocks.end(), block);
  // A block already present is left alone, so adding it twice keeps one entry.
  if (at == blocks.end() || *at != block) blocks.insert(at, block);
}

void RemoveFreeBlock(FreeBlocks& blocks, uint32_t block) {
  const auto at = std::lower_bound(blocks.begin(), blocks.end(), block);
  if (at != blocks.end() && *at == block) blocks.erase(at);
}

// With {0x100, 0x200, 0x300}, low 0x100 and high 0x200 leave {0x100, 0x300}. low must not exceed
// high, or the two iterators form an invalid range.
void RemoveFreeBlocksAbove(FreeBlocks& blocks, uint32_t low, uint32_t high) {
  blocks.erase(std::upper_bound(blocks.begin(), blocks.end(), low), std::upper_bound(blocks.begin(), blocks.end(), high));
}

}  // namespace korvend::soundengine
