#pragma once
// The game's allocation entry points over the heap set.

#include <cstdint>

namespace korvend::core {

constexpr uint32_t kHeapSlotCount = 6;
constexpr uint32_t kNoOwningHeap = 6;

// Slot 0..5; alignment 0 takes the heap's default. 0 on failure.
uint32_t AllocFromHeap(uint32_t slot, uint32_t size, uint32_t owner_tag, uint32_t alignment);
void FreeToHeap(uint32_t slot, uint32_t block);
// The slot of the descriptor whose heap holds the address, kNoOwningHeap when none.
uint32_t FindOwningHeap(uint32_t address);

// Raises the standard out-of-memory exception when nothing is left.
uint32_t OperatorNew(uint32_t size);
void OperatorDelete(uint32_t block);

}  // namespace korvend::core
