#pragma once
// The engine heap: a general allocator laid out entirely in a caller's
// buffer. A 24-byte header, then blocks in address order, each a 24-byte
// header, a front gap, a back-link word, the payload and a tail gap. Kind-1
// blocks are carved from the low end of an open region, kind-2 blocks from
// the high end; a freed block of the same size and alignment is reused in
// place, and free neighbours merge on release.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct EngineHeap {
  be_u32 operations;  // the plain or the locked heap table
  be_i32 total_size;
  be_i32 peak;
  be_i32 used;  // header, its gap, and the span of every block in use
  be_u32 first;
  be_u32 last;
};
KORVEND_RECORD_SIZE(EngineHeap, 24);

inline constexpr uint8_t kPlacementOpen = 0;
inline constexpr uint8_t kPlacementLow = 1;
inline constexpr uint8_t kPlacementHigh = 2;

struct EngineHeapBlock {
  be_u32 prev;
  be_u32 next;
  be_u32 size;  // payload size; for an open block the bytes behind its gap
  uint8_t in_use;
  uint8_t placement;
  be_u16 front_gap;
  be_u16 tail_gap;
  be_u16 reserved;
  be_u32 name;
};
KORVEND_RECORD_SIZE(EngineHeapBlock, 24);
KORVEND_FIELD_AT(EngineHeapBlock, in_use, 12);
KORVEND_FIELD_AT(EngineHeapBlock, front_gap, 14);
KORVEND_FIELD_AT(EngineHeapBlock, name, 20);

// A block's header and back-link word before its front gap ends.
inline constexpr uint32_t kHeapBlockLead = 28;

int32_t CalcEngineBlockSize(int32_t n);
int32_t CalcEngineHeapSize(int32_t n);
// The heap (the buffer itself) with the plain table, or 0 for 24 bytes or
// less.
uint32_t CreateEngineHeapInBuffer(uint32_t buffer, int32_t size);
// Strategy 1 low end, 2 high end; 3 and others are reported. 0 when no
// block fits (not reported: callers report with their own text).
uint32_t AllocateFromEngineHeap(uint32_t heap, int32_t strategy, int32_t size, uint32_t name, uint32_t alignment);
// The freed block's size; -1 for a block never placed; 0 after a report
// (null, or outside the heap).
int32_t FreeEngineHeapBlock(uint32_t heap, uint32_t payload);
void DestroyAllInList(uint32_t heap);

uint32_t HeapAllocateKindOne(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment);
uint32_t HeapAllocateKindTwo(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment);
uint32_t HeapAllocateKindThree(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment);
// The same under the engine lock.
uint32_t LockedHeapAllocateKindOne(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment);
uint32_t LockedHeapAllocateKindTwo(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment);
uint32_t LockedHeapAllocateKindThree(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment);
int32_t LockedFreeEngineHeapBlock(uint32_t heap, uint32_t payload);

// The guest addresses of the two heap tables.
uint32_t EngineHeapTable();
uint32_t LockedEngineHeapTable();

std::span<const GuestFunctionDef> EngineHeapGuestFunctions();
std::span<GuestGlobalBase* const> EngineHeapGuestGlobals();

}  // namespace korvend::soundengine
