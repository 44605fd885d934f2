#pragma once
// The game's heap classes as the heap set sees them: guest objects whose class
// table holds allocate, free, base and size at fixed slots, constructed from
// the (size, alignment, name) part of a heap descriptor.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

// Virtual slots of every heap class (byte offset 4 x slot in the class table).
constexpr uint32_t kHeapAllocateSlot = 1;  // (this, size, slot index, owner tag, alignment) -> block or 0
constexpr uint32_t kHeapFreeSlot = 2;      // (this, block)
constexpr uint32_t kHeapStatsSlot = 3;     // (this) -> address of the filled HeapStats
constexpr uint32_t kHeapBaseSlot = 8;      // (this) -> base address of the managed memory
constexpr uint32_t kHeapSizeSlot = 9;      // (this) -> size of the managed memory

// One entry of the title image's heap descriptor table.
struct HeapDescriptor {
  be_u32 slot;       // 0, 2 or 4; 0 selects the descriptor heap
  be_u32 size;
  be_u32 alignment;  // used by the inline-header heap only
  be_u32 name;       // address of a zero-terminated name
};
KORVEND_RECORD_SIZE(HeapDescriptor, 16);

// The (size, alignment, name) part of a HeapDescriptor: what a heap class is
// built from.
struct HeapDescriptorPart {
  be_u32 size;
  be_u32 alignment;
  be_u32 name;
};
KORVEND_RECORD_SIZE(HeapDescriptorPart, 12);

// Both take the address of a descriptor's HeapDescriptorPart and return the
// new heap object's guest address.
uint32_t CreateInlineHeap(uint32_t descriptor_part);
uint32_t CreateDescriptorHeap(uint32_t descriptor_part);

// Physical memory of a heap by memory class 0..8; 0 when none is left.
uint32_t AllocPhysicalForClass(uint32_t size, uint32_t memory_class);
void FreePhysical(uint32_t address);

}  // namespace korvend::core
