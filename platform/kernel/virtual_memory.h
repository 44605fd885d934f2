#pragma once
// Virtual memory: regions reserved on 64 KiB boundaries between 0x40000000
// and the guest stack area, whose 4 KiB pages are committed and decommitted on
// request, as the console's NtAllocateVirtualMemory and NtFreeVirtualMemory
// do. Results are host values; the console calls map them onto their own.

#include "platform/runtime/guest_stacks.h"

#include <cstdint>

namespace korvend::kernel {

constexpr uint32_t kMemCommit = 0x1000;
constexpr uint32_t kMemReserve = 0x2000;
constexpr uint32_t kMemDecommit = 0x4000;
constexpr uint32_t kMemRelease = 0x8000;

constexpr uint32_t kPageReadWrite = 0x004;
constexpr uint32_t kPageNoCache = 0x200;
constexpr uint32_t kPageWriteCombine = 0x400;

constexpr uint32_t kVirtualSpaceBase = 0x40000000;
constexpr uint32_t kVirtualSpaceEnd = vela::kGuestStackAreaBase;
constexpr uint32_t kAllocationGranularity = 0x10000;
constexpr uint32_t kVirtualPageSize = 0x1000;

enum class VirtualResult {
  kSuccess,
  kInvalidParameter,  // bad type, protection or size
  kInvalidAddress,    // the range is taken, outside the space, or not inside one region
  kNoSpace,           // no free range is large enough
};

// `type` is kMemReserve, kMemCommit or both; `protect` is read-write, alone or
// with non-cached or write-combined. A reservation at address 0 takes the
// lowest free range; at another address it starts there rounded down to
// 64 KiB. A commit covers every page that [address, address + size) touches,
// which must lie in one region; a commit at address 0 reserves as well. On
// success address and size are the region reserved, or else the pages
// committed. Committed pages read as zero until written.
VirtualResult AllocateVirtualMemory(uint32_t& address, uint32_t& size, uint32_t type, uint32_t protect);

// kMemRelease: size 0 and address the base of a region; gives the whole region
// back. kMemDecommit: every page that [address, address + size) touches, in one
// region; size 0 with the region's base means the whole region. On success
// address and size are the range given back.
VirtualResult FreeVirtualMemory(uint32_t& address, uint32_t& size, uint32_t type);

// The protection the page holding `address` was committed with; 0 when it is
// reserved only or in no region.
uint32_t QueryVirtualProtect(uint32_t address);

}  // namespace korvend::kernel
