#include "soundengine/core/free_block_index.h"

#include "generated/default/guest_pointer.h"
#include "soundengine/core/engine_heap.h"

#include <algorithm>
#include <map>

namespace korvend::soundengine {
namespace {

std::mutex gIndexLock;
std::map<uint32_t, FreeBlocks> gIndexes;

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
  const auto found = gIndexes.find(heap);
  if (found != gIndexes.end()) return found->second;
  return gIndexes.emplace(heap, BuildFromList(heap)).first->second;
}

void ResetFreeBlocks(uint32_t heap, uint32_t size, uint32_t first) {
  const uint32_t end = size > UINT32_MAX - heap ? UINT32_MAX : heap + size;
  gIndexes.erase(gIndexes.lower_bound(heap), gIndexes.lower_bound(end));
  gIndexes.emplace(heap, FreeBlocks{first});
}

void DropFreeBlocks(uint32_t heap) { gIndexes.erase(heap); }

void AddFreeBlock(FreeBlocks& blocks, uint32_t block) {
  const auto at = std::lower_bound(blocks.begin(), blocks.end(), block);
  if (at == blocks.end() || *at != block) blocks.insert(at, block);
}

void RemoveFreeBlock(FreeBlocks& blocks, uint32_t block) {
  const auto at = std::lower_bound(blocks.begin(), blocks.end(), block);
  if (at != blocks.end() && *at == block) blocks.erase(at);
}

void RemoveFreeBlocksAbove(FreeBlocks& blocks, uint32_t low, uint32_t high) {
  blocks.erase(std::upper_bound(blocks.begin(), blocks.end(), low), std::upper_bound(blocks.begin(), blocks.end(), high));
}

}  // namespace korvend::soundengine
