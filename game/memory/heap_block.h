#pragma once
// The block record of the descriptor heap: one record describes one stretch of
// the managed memory, used or free, without touching that memory. The heap
// owns the list of records and decides which of these operations to apply;
// each operation touches only the records it is given.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <string>

namespace korvend::core {

constexpr uint32_t kHeapBlockInUse = 0x80000000;  // flags bit 31; the other bits are the heap's

struct HeapBlock {
  be_u32 flags;
  be_u32 start;      // address of the memory described
  be_u32 size;       // bytes
  be_u32 alignment;  // used by the allocation; 0 for split-off remainders
  be_u32 owner_tag;  // address of the owner's name
  be_u32 sequence;   // the heap's allocation counter at the time
};
KORVEND_RECORD_SIZE(HeapBlock, 24);
KORVEND_FIELD_AT(HeapBlock, flags, 0);
KORVEND_FIELD_AT(HeapBlock, start, 4);
KORVEND_FIELD_AT(HeapBlock, size, 8);
KORVEND_FIELD_AT(HeapBlock, alignment, 12);
KORVEND_FIELD_AT(HeapBlock, owner_tag, 16);
KORVEND_FIELD_AT(HeapBlock, sequence, 20);

// Size-class counters: below 256 bytes, below 4 KiB, below 64 KiB, below
// 1 MiB, and 1 MiB or more; one row for used blocks, one for free blocks.
constexpr uint32_t kHeapSizeClassCount = 5;
struct HeapSizeClassCounts {
  be_u32 used[kHeapSizeClassCount];
  be_u32 free[kHeapSizeClassCount];
};
KORVEND_RECORD_SIZE(HeapSizeClassCounts, 40);
KORVEND_FIELD_AT(HeapSizeClassCounts, free, 20);

inline bool IsHeapBlockInUse(const HeapBlock& block) { return (block.flags & kHeapBlockInUse) != 0; }

// Clears the in-use bit and every word after the flags; the heap's own flag
// bits stay.
void ResetHeapBlock(HeapBlock& block);

// The alignment operations take a power of two above 0 (the descriptor heap
// raises every alignment to at least 32).
// Bytes from the block's start to the next multiple of `alignment`.
uint32_t HeapBlockFrontPadding(const HeapBlock& block, uint32_t alignment);
// How far a block of `request` bytes placed flush against the end would lie
// from a multiple of `alignment`.
uint32_t HeapBlockTailMisalignment(const HeapBlock& block, uint32_t request, uint32_t alignment);

// Both carves take `size` bytes only when that leaves the block non-empty;
// otherwise `out` gets start 0 and size 0 and the block is unchanged. Only
// the start and size words are written; the rest of `out` is the caller's.
// Front: `out` is the first `size` bytes, the block keeps the rest.
void CarveHeapBlockFront(HeapBlock& block, uint32_t size, HeapBlock& out);
// Back: the block keeps its last `size` bytes, `out` is the part in front.
void CarveHeapBlockBack(HeapBlock& block, uint32_t size, HeapBlock& out);

// Both free and `a` ends where `b` starts.
bool AreHeapBlocksAdjacent(const HeapBlock& a, const HeapBlock& b);
// Free and at least `size` bytes once the front padding for `alignment` is
// taken off; an exact fit counts.
bool HeapBlockFits(const HeapBlock& block, uint32_t size, uint32_t alignment);

uint32_t HeapSizeClassOf(uint32_t size);
void CountHeapBlock(const HeapBlock& block, HeapSizeClassCounts& counts);

// One dump line (no line end) in the image's block-line format: index, "U" or
// "F", start, size, alignment, sequence number, owner name.
std::string FormatHeapBlock(const HeapBlock& block, uint32_t index);

}  // namespace korvend::core
