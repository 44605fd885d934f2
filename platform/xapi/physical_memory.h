#pragma once
// Physical memory as the system API hands it out: contiguous, GPU-visible
// blocks in the 64 KiB-page window (see platform/kernel/physical_memory.h).

#include <cstdint>

namespace korvend::xapi {

// A block of `size` bytes whose physical address is a multiple of `alignment`
// (0 = 4 KiB) and which lies wholly at or below `maximum_address` (0 or
// 0xFFFFFFFF = anywhere). `protect` is 0x20000004 (read-write), 0x20000404
// (write-combined) or 0x20000204 (non-cached). Returns the guest address, or
// 0 with kErrorInvalidParameter for a bad argument and kErrorNotEnoughMemory
// when nothing fits.
uint32_t XPhysicalAlloc(uint32_t size, uint32_t maximum_address, uint32_t alignment, uint32_t protect);

// BOOL: 0 with kErrorInvalidParameter when no block starts at `address`.
uint32_t XPhysicalFree(uint32_t address);

}  // namespace korvend::xapi
