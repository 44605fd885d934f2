#pragma once
// The game's allocation entry points over the heap set.

#include <cstdint>

namespace korvend::core {

constexpr uint32_t kHeapSlotCount = 6;
constexpr uint32_t kNoOwningHeap = 6;

// Slot 0..5; alignment 0 takes the heap's default. 0 on failure.
uint32_t AllocFromHeap(uint32_t slot, uint32_t size, uint32_t owner_tag, uint32_t alignment);
void FreeToHeap(uint32_t slot, uint32_t block);
// The size of the memory a slot's heap manages and its largest free block;
// both 0 for a slot without a heap.
struct HeapRoom {
  uint32_t size = 0;
  uint32_t largest_free = 0;
};
HeapRoom HeapRoomOfSlot(uint32_t slot);

// The slot of the descriptor whose heap holds the address, kNoOwningHeap when none.
uint32_t FindOwningHeap(uint32_t address);

// Raises the standard out-of-memory exception when nothing is left.
uint32_t OperatorNew(uint32_t size);
// The same block, or 0 when nothing is left.
uint32_t OperatorNewOrZero(uint32_t size);
void OperatorDelete(uint32_t block);

}  // namespace korvend::core
