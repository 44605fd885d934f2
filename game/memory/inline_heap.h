#pragma once
// The inline-header heap: first fit over memory in which a 32-byte header
// sits directly in front of every block. All headers form one address-ordered
// circular list through a head node inside the heap object; the free blocks
// form a second, also address-ordered, list through the same head. An even
// slot allocates from the low end, an odd slot from the high end, carving the
// block off the top of the highest free block that fits.
//
// Block extents (header to next header) and user addresses are multiples of
// the granule R: the heap's alignment parameter when above 32, else 32. Two
// sentinel blocks, in use forever, bound the managed memory so that merging
// never crosses its ends. A host-side index of the free blocks
// (inline_heap_index.h) finds the block the walk along the free list would
// choose without walking it.

#include "game/memory/game_heap.h"
#include "game/memory/game_heap_base.h"
#include "game/memory/heap_stats.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvend::core {

constexpr uint32_t kInlineHeaderSize = 32;
constexpr uint32_t kMinimumGranule = 32;

// Header flags (byte +16); a free block has 0.
constexpr uint8_t kBlockInUse = 0x80;
constexpr uint8_t kBlockFromHighEnd = 0x40;
constexpr uint8_t kBlockSentinel = 0x20;

// Fill patterns of the managed memory.
constexpr uint8_t kFreshHeapFill = 0xFF;
constexpr uint8_t kAllocatedFill = 0xCD;
constexpr uint8_t kFreedFill = 0xDD;

struct InlineBlockHeader {
  be_u32 next;           // next header in address order; the list head after the last
  be_u32 prev;           // previous header in address order
  be_u32 next_free;      // free list, address order; 0 while in use
  be_u32 prev_free;
  be_u8 flags;
  be_u8 marker;          // bit 0: the heap's marker bit when the block was allocated
  be_u16 alignment;      // requested (low end) or the heap's parameter (high end, sentinels)
  be_u32 requested_size;
  be_u32 owner_tag;      // address of the owner's name; the free or sentinel tag otherwise
  be_u32 sequence;       // the heap's allocation counter after this block's allocation
};
KORVEND_RECORD_SIZE(InlineBlockHeader, 32);
KORVEND_FIELD_AT(InlineBlockHeader, next, 0);
KORVEND_FIELD_AT(InlineBlockHeader, prev, 4);
KORVEND_FIELD_AT(InlineBlockHeader, next_free, 8);
KORVEND_FIELD_AT(InlineBlockHeader, prev_free, 12);
KORVEND_FIELD_AT(InlineBlockHeader, flags, 16);
KORVEND_FIELD_AT(InlineBlockHeader, marker, 17);
KORVEND_FIELD_AT(InlineBlockHeader, alignment, 18);
KORVEND_FIELD_AT(InlineBlockHeader, requested_size, 20);
KORVEND_FIELD_AT(InlineBlockHeader, owner_tag, 24);
KORVEND_FIELD_AT(InlineBlockHeader, sequence, 28);

struct InlineHeap {
  be_u32 class_table;
  InlineBlockHeader head;  // head of both lists; tagged like a free block
  be_u32 head_address;
  be_u32 base;
  be_u32 size;       // descriptor size rounded up to the granule
  be_u32 alignment;  // the descriptor's alignment parameter
  be_u32 name;
  be_u8 marker;      // copied into every block allocated while set
  uint8_t pad_57[3];
  be_u32 sequence;
  be_u32 reserved_64;  // cleared at construction
  uint8_t pad_68[4];
  HeapStats stats;
  uint8_t pad_136[40];
};
KORVEND_RECORD_SIZE(InlineHeap, 176);
KORVEND_FIELD_AT(InlineHeap, class_table, 0);
KORVEND_FIELD_AT(InlineHeap, head, 4);
KORVEND_FIELD_AT(InlineHeap, head_address, 36);
KORVEND_FIELD_AT(InlineHeap, base, 40);
KORVEND_FIELD_AT(InlineHeap, size, 44);
KORVEND_FIELD_AT(InlineHeap, alignment, 48);
KORVEND_FIELD_AT(InlineHeap, name, 52);
KORVEND_FIELD_AT(InlineHeap, marker, 56);
KORVEND_FIELD_AT(InlineHeap, sequence, 60);
KORVEND_FIELD_AT(InlineHeap, reserved_64, 64);
KORVEND_FIELD_AT(InlineHeap, stats, 72);

// The inline heap's further operations; allocate, free, base and size sit in
// the slots every heap class shares (game_heap.h), the destructor in slot 0.
constexpr uint32_t kInlineHeapStatsSlot = 3;      // (this) -> address of the filled HeapStats
constexpr uint32_t kInlineHeapDumpSlot = 4;       // (this, stream, flag)
constexpr uint32_t kInlineHeapBlockSizeSlot = 5;  // (this, block) -> requested size
constexpr uint32_t kInlineHeapStatsRecordSlot = 6;  // (this) -> address of the HeapStats record

extern GuestClassTable<kHeapClassSlotCount> kInlineHeapClass;

// The static array the heap objects are constructed in, and how many it holds.
constexpr uint32_t kInlineHeapCapacity = 3;
extern GuestGlobal<std::array<InlineHeap, kInlineHeapCapacity>> gInlineHeaps;
extern GuestGlobal<be_u32> gInlineHeapCount;

inline InlineHeap& InlineHeapAt(uint32_t heap) { return *GuestRecord<InlineHeap>(heap); }
inline InlineBlockHeader& HeaderAt(uint32_t header) { return *GuestRecord<InlineBlockHeader>(header); }
uint32_t InlineHeapGranule(const InlineHeap& heap);
// Memory class 1..8 of a heap name (kMemoryClassNames), 0 for any other name.
uint32_t MemoryClassOfName(uint32_t name);

// Builds the heap in `object` from the descriptor's (size, alignment, name)
// part. A heap whose memory cannot be had (no physical memory left, an
// alignment that is not a power of two, or too small a size) is logged and
// left empty: every allocation from it returns 0.
void InlineHeapConstruct(uint32_t object, uint32_t descriptor_part);

uint32_t InlineHeapAllocate(uint32_t heap, uint32_t size, uint32_t slot, uint32_t owner_tag, uint32_t alignment);
// 1 when the block was freed. A block the heap did not hand out, or one that
// is free already, is refused with an error in the log and 0; 0 is ignored.
uint32_t InlineHeapFree(uint32_t heap, uint32_t block);
uint32_t InlineHeapBase(uint32_t heap);
uint32_t InlineHeapSize(uint32_t heap);
uint32_t InlineHeapStats(uint32_t heap);
// The record as the last statistics query left it; nothing is counted.
uint32_t InlineHeapStatsRecord(uint32_t heap);
// The dump as lines: a header, one line per block in address order (used
// blocks whose marker bit is set are left out when `skip_marked`), a trailer.
std::vector<std::string> InlineHeapDumpLines(uint32_t heap, bool skip_marked);
// The console's streams are not modelled here: the dump goes to the log
// (category "core", info level) whatever stream the caller names.
void InlineHeapDump(uint32_t heap, uint32_t stream, uint32_t skip_marked);
// The requested size of an allocated block (0 for a sentinel); 0 for block 0;
// 0xFFFFFFFF for a free block or an address that is no block of this heap.
uint32_t InlineHeapBlockSize(uint32_t heap, uint32_t block);
// Returns the memory and ends as a GameHeap.
uint32_t InlineHeapDestroy(uint32_t heap, uint32_t flags);

}  // namespace korvend::core
