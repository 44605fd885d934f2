#pragma once
// Physical memory: contiguous blocks for the GPU and the heaps, carved first
// fit out of one 512 MiB physical space (the console's whole memory).
//
// The console shows physical memory through three windows that differ in page
// size: 0xA0000000 (64 KiB pages), 0xC0000000 (16 MiB pages) and 0xE0000000
// (4 KiB pages). Every protection accepted here asks for large (64 KiB) pages,
// so a block is handed out at 0xA0000000 + its physical offset and only that
// window is committed; the other two stay empty. Physical memory is kept apart
// from virtual memory, the image and the stacks, so all 512 MiB are here.

#include <cstdint>

namespace korvend::kernel {

constexpr uint32_t kPhysicalMemorySize = 0x20000000;
constexpr uint32_t kLargePageWindowBase = 0xA0000000;
constexpr uint32_t kPhysicalPageSize = 0x1000;

// Protections: page-size flag plus the caching kind of the pages.
constexpr uint32_t kProtectReadWriteLargePages = 0x20000004;
constexpr uint32_t kProtectWriteCombinedLargePages = 0x20000404;
constexpr uint32_t kProtectNonCachedLargePages = 0x20000204;

// A non-zero size, one of the three protections above, and an alignment that
// is 0 or a power of two.
bool IsValidPhysicalRequest(uint32_t size, uint32_t protect, uint32_t alignment);

// A block of `size` bytes (rounded up to 4 KiB) whose physical address lies
// in [lowest, highest] as a whole and is a multiple of `alignment` (raised to
// 4 KiB; 0 means 4 KiB). highest 0 or 0xFFFFFFFF means no limit. `flags` is
// not used. The result is the block's guest address with its memory committed,
// or 0 for an invalid request or when no free range fits.
uint32_t MmAllocatePhysicalMemoryEx(uint32_t flags, uint32_t size, uint32_t protect, uint32_t lowest,
                                    uint32_t highest, uint32_t alignment);

// Gives back the block that starts at `address` and decommits it. False, with
// a warning and nothing changed, when no block starts there. `type` is not used.
bool MmFreePhysicalMemory(uint32_t type, uint32_t address);

// The protection of the block holding `address` without its page-size flag
// (4, 0x404 or 0x204); 0 when no block holds it.
uint32_t QueryPhysicalProtect(uint32_t address);

}  // namespace korvend::kernel
