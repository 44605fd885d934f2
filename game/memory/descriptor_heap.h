#pragma once
// The descriptor-table heap: first fit over write-combined physical memory
// (the GPU resources of slots 0 and 1). Writes to that memory are slow and
// reads far worse, so the heap never touches it: every block, used or free,
// is described by a node of a table of 10,000 nodes inside the heap object,
// and a block is found again by its start address. A node is either in the
// block list (address order, covering the usable area exactly) or in the
// spare list. An even slot takes the first fitting block from the low end,
// an odd slot from the high end. A host-side index (descriptor_heap_index.h)
// finds that block, and a freed block's node, without walking the list.

#include "game/memory/game_heap.h"
#include "game/memory/game_heap_base.h"
#include "game/memory/heap_block.h"
#include "game/memory/heap_stats.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvend::core {

constexpr uint32_t kDescriptorHeapNodeCount = 10000;
// No block is smaller; sizes, and with power-of-two alignments starts too,
// are multiples of it.
constexpr uint32_t kDescriptorHeapGranule = 32;
inline uint32_t RoundUpToDescriptorGranule(uint32_t value) {
  return (value + kDescriptorHeapGranule - 1) & ~(kDescriptorHeapGranule - 1);
}
// Memory class of write-combined physical memory (AllocPhysicalForClass).
constexpr uint32_t kWriteCombinedMemoryClass = 4;

// The descriptor heap's further operations; allocate, free, base and size sit
// in the slots every heap class shares (game_heap.h), the destructor in slot 0.
constexpr uint32_t kDescriptorHeapStatsSlot = 3;        // (this) -> address of the filled HeapStats
constexpr uint32_t kDescriptorHeapDumpSlot = 4;         // (this, stream)
constexpr uint32_t kDescriptorHeapBlockSizeSlot = 5;    // (this, block) -> size of the block starting there
constexpr uint32_t kDescriptorHeapStatsRecordSlot = 6;  // (this) -> address of the HeapStats record
constexpr uint32_t kDescriptorHeapSizeClassesSlot = 7;  // (this) -> address of the size-class counters

// Laid out like a node's two links, so both lists are circular through their
// heads: an empty list's head points at itself.
struct DescriptorHeapListHead {
  be_u32 next;
  be_u32 previous;
};
KORVEND_RECORD_SIZE(DescriptorHeapListHead, 8);

struct DescriptorHeapNode {
  be_u32 next;
  be_u32 previous;
  HeapBlock block;
};
KORVEND_RECORD_SIZE(DescriptorHeapNode, 32);
KORVEND_FIELD_AT(DescriptorHeapNode, next, 0);
KORVEND_FIELD_AT(DescriptorHeapNode, previous, 4);
KORVEND_FIELD_AT(DescriptorHeapNode, block, 8);

struct DescriptorHeap {
  be_u32 class_table;
  be_u32 base;        // of the managed memory
  be_u32 size;        // from the descriptor
  be_u32 block_list;  // address of block_head
  DescriptorHeapListHead block_head;
  be_u32 spare_list;  // address of spare_head
  DescriptorHeapListHead spare_head;
  be_u32 node_array;  // address of nodes
  DescriptorHeapNode nodes[kDescriptorHeapNodeCount];
  be_u32 usable_start;  // base rounded up to the granule
  be_u32 usable_end;
  be_u32 sequence;  // allocation counter
  be_u32 name;
  HeapStats stats;
  HeapSizeClassCounts size_classes;  // as of the last statistics query
};
KORVEND_RECORD_SIZE(DescriptorHeap, 320160);
KORVEND_FIELD_AT(DescriptorHeap, class_table, 0);
KORVEND_FIELD_AT(DescriptorHeap, base, 4);
KORVEND_FIELD_AT(DescriptorHeap, size, 8);
KORVEND_FIELD_AT(DescriptorHeap, block_list, 12);
KORVEND_FIELD_AT(DescriptorHeap, block_head, 16);
KORVEND_FIELD_AT(DescriptorHeap, spare_list, 24);
KORVEND_FIELD_AT(DescriptorHeap, spare_head, 28);
KORVEND_FIELD_AT(DescriptorHeap, node_array, 36);
KORVEND_FIELD_AT(DescriptorHeap, nodes, 40);
KORVEND_FIELD_AT(DescriptorHeap, usable_start, 320040);
KORVEND_FIELD_AT(DescriptorHeap, usable_end, 320044);
KORVEND_FIELD_AT(DescriptorHeap, sequence, 320048);
KORVEND_FIELD_AT(DescriptorHeap, name, 320052);
KORVEND_FIELD_AT(DescriptorHeap, stats, 320056);
KORVEND_FIELD_AT(DescriptorHeap, size_classes, 320120);

extern GuestClassTable<kHeapClassSlotCount> kDescriptorHeapClass;

// The static array the heap objects are constructed in, and how many it holds.
constexpr uint32_t kDescriptorHeapCapacity = 3;
extern GuestGlobal<std::array<DescriptorHeap, kDescriptorHeapCapacity>> gDescriptorHeaps;
extern GuestGlobal<be_u32> gDescriptorHeapCount;

inline DescriptorHeap& DescriptorHeapAt(uint32_t heap) { return *GuestRecord<DescriptorHeap>(heap); }
inline DescriptorHeapNode& NodeAt(uint32_t node) { return *GuestRecord<DescriptorHeapNode>(node); }

// A new heap over [base, base + size) in `object`: class, base, size and
// name stored, statistics cleared, then DescriptorHeapInit.
void DescriptorHeapConstruct(uint32_t object, uint32_t base, uint32_t size, uint32_t name);
// All nodes spare but one, a free block over the usable area: base rounded
// up to the granule, size reduced by that and rounded down to the granule.
void DescriptorHeapInit(uint32_t heap, uint32_t base, uint32_t size);

// Size rounded up to the granule (at least one), alignment raised to it. 0
// when no free block fits, or when carving the first fitting one needs more
// spare nodes than are left; the lists are then unchanged.
uint32_t DescriptorHeapAllocate(uint32_t heap, uint32_t size, uint32_t slot, uint32_t owner_tag, uint32_t alignment);
// 1 when the block was freed and merged with free neighbours. A pointer at
// which no used block of the heap starts (outside the heap, inside a block,
// or a free block) is refused with an error in the log and 0; nothing changes.
uint32_t DescriptorHeapFree(uint32_t heap, uint32_t block);
uint32_t DescriptorHeapBase(uint32_t heap);
uint32_t DescriptorHeapSize(uint32_t heap);

// Walks the block list once into the HeapStats record and the size-class
// counters; returns the record's address.
uint32_t DescriptorHeapStats(uint32_t heap);
uint32_t DescriptorHeapStatsRecord(uint32_t heap);
uint32_t DescriptorHeapSizeClasses(uint32_t heap);
// Size of the block, used or free, that starts at `block`; 0 when none does.
uint32_t DescriptorHeapBlockSize(uint32_t heap, uint32_t block);
// The dump as lines: a header, then one line per node in list order.
std::vector<std::string> DescriptorHeapDumpLines(uint32_t heap);
// The console's streams are not modelled here: the dump goes to the log
// (category "core", info level) whatever stream the caller names.
void DescriptorHeapDumpOp(uint32_t heap, uint32_t stream);
// Empties both node lists (the physical memory stays allocated) and ends as
// a GameHeap.
uint32_t DescriptorHeapDestroy(uint32_t heap, uint32_t flags);

}  // namespace korvend::core
