#pragma once
// The allocator interface: any record whose first word points to a table
// of four operations (allocate kind 1, allocate kind 2, allocate by a third
// strategy, free), and the tagged block on top of it: a zeroed block with a
// trailing word naming the allocator it came from.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kAllocSlotKindOne = 0;
inline constexpr uint32_t kAllocSlotKindTwo = 1;
inline constexpr uint32_t kAllocSlotKindThree = 2;
inline constexpr uint32_t kAllocSlotFree = 3;
inline constexpr int32_t kAllocKindLow = 1;
inline constexpr int32_t kAllocKindHigh = 2;

// A null slot is reported and answers 0.
uint32_t AllocThroughAllocator(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, int32_t kind);
uint32_t AllocSecondKindThroughAllocator(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment,
                                         int32_t kind);
uint32_t FreeThroughAllocator(uint32_t allocator, uint32_t block);
// Kind 1 or 2; any other kind is reported and answers 0.
uint32_t AllocByAllocatorKind(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, int32_t kind);
// size + 4 zeroed bytes whose last word is the allocator; 0 when the
// allocator has none (reported by the allocator or the caller).
uint32_t AllocTaggedBlock(uint32_t size, uint32_t allocator, int32_t kind, uint32_t name, uint32_t alignment);
uint32_t AllocZeroedFromAllocator(uint32_t size, uint32_t allocator, uint32_t name, uint32_t alignment);
// Frees through the allocator in the word at block + size (the size given
// at allocation).
uint32_t FreeTaggedBlock(uint32_t block, uint32_t size);

std::span<const GuestFunctionDef> AllocatorGuestFunctions();

}  // namespace korvend::soundengine
