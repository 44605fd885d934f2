#pragma once
// The console's allocation entry points, which every system library calls
// instead of the C run time, served from the game's heap set so that every
// byte the game and its libraries use comes from the game's heaps.
//
// Attribute word (bit 0 = least significant):
//   31     physical: contiguous, GPU-visible memory
//   30     zero-fill: clear the block after a successful allocation
//   28..29 memory type 0..3 (2 = ordinary cached read-write)
//   24..27 alignment index of a physical request
//   16..23 allocator id of the calling library (carried, not used)

#include <cstdint>

namespace korvend::core {

constexpr uint32_t kXMemPhysical = 0x80000000;
constexpr uint32_t kXMemZeroFill = 0x40000000;

struct XMemRoute {
  uint32_t slot;
  uint32_t alignment;  // 0 = the heap's default
};

// Heap slot and alignment of a request. Non-physical requests and physical
// ones of memory type 2 use the general heap.
XMemRoute RouteXMemAttributes(uint32_t attributes);

// Alignment in bytes of a physical request's index: 4096 for index 0, none
// (0) for index 1, never below 32 otherwise; 0 when `physical` is 0 or the
// index is above 15.
uint32_t AlignmentForAttributes(uint32_t alignment_index, uint32_t physical);

// The block, or 0 on failure; never throws.
uint32_t XMemAlloc(uint32_t size, uint32_t attributes);
// Finds the heap from the address; null or foreign blocks are ignored.
void XMemFree(uint32_t block, uint32_t attributes);

// Hands XMemAlloc / XMemFree to the graphics runtime, which allocates its
// records and storage through them; the title does it first thing, before
// anything creates a device.
void InstallRuntimeAllocator();

// Copies with the cache-block copy only when both sides are ordinary cached
// memory; write-combined and non-cached memory take the plain copy. Returns
// the destination.
uint32_t CopyMemoryAuto(uint32_t destination, uint32_t source, uint32_t count);

}  // namespace korvend::core
