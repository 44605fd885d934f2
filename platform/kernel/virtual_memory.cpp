/*
 * Keeps a map of reserved regions by base address, each with a protection word per page, and
 * commits or decommits guest memory to match. One lock covers each whole operation, so the map and
 * the memory change together. Ranges are widened to whole pages, and their ends are held in 64
 * bits so that address plus size cannot wrap. Address and size are both input and output, and keep
 * the caller's values on failure.
 */
#include "platform/kernel/virtual_memory.h"

#include "platform/runtime/logging.h"
#include "platform/runtime/guest_memory.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace korvend::kernel {
namespace {

struct Region {
  uint32_t size;                        // a whole number of pages
  std::vector<uint32_t> page_protect;   // per page; 0 while only reserved
};

using RegionMap = std::map<uint32_t, Region>;  // by base address

struct VirtualSpace {
  std::mutex lock;
  RegionMap regions;
};

VirtualSpace& Space() {
  static VirtualSpace* space = new VirtualSpace();  // outlives threads that free at exit
  return *space;
}

// The alignment must be a power of two for the mask to work: 0x1234 aligned to 0x1000 is 0x2233
// with the low twelve bits cleared, 0x2000.
uint64_t AlignUp(uint64_t value, uint64_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

bool IsValidProtect(uint32_t protect) {
  return protect == kPageReadWrite || protect == (kPageReadWrite | kPageNoCache) ||
         protect == (kPageReadWrite | kPageWriteCombine);
}

// The region that holds all of [first, end), or regions.end().
RegionMap::iterator RegionHolding(RegionMap& regions, uint32_t first, uint64_t end) {
  // Regions do not overlap, so only the last one that starts at or before `first` can hold it.
  auto after = regions.upper_bound(first);
  if (after == regions.begin()) return regions.end();
  auto region = std::prev(after);
  return end <= uint64_t{region->first} + region->second.size ? region : regions.end();
}

bool IsFree(const RegionMap& regions, uint64_t start, uint64_t end) {
  if (start < kVirtualSpaceBase || end > kVirtualSpaceEnd) return false;
  // The bounds test above makes this cast lossless. Only two neighbours can clash: the first
  // region at or above start, which must not begin before end, and the one below it, which must
  // finish by start.
  auto next = regions.lower_bound(static_cast<uint32_t>(start));
  if (next != regions.end() && next->first < end) return false;
  if (next == regions.begin()) return true;
  auto previous = std::prev(next);
  return uint64_t{previous->first} + previous->second.size <= start;
}

// First fit from the bottom of the space, on allocation-granularity starts.
std::optional<uint32_t> FindFreeRange(const RegionMap& regions, uint64_t size) {
  uint64_t start = kVirtualSpaceBase;
  for (const auto& [base, region] : regions) {
    if (start + size <= base) break;
    // A region of 0x1000 bytes at 0x40000000 moves the candidate to 0x40010000, because the rest
    // of its 64 KiB cannot start another reservation.
    start = std::max(start, AlignUp(uint64_t{base} + region.size, kAllocationGranularity));
  }
  if (start + size > kVirtualSpaceEnd) return std::nullopt;
  return static_cast<uint32_t>(start);
}

VirtualResult Reserve(RegionMap& regions, uint32_t& address, uint32_t& size) {
  uint64_t start = 0;
  uint64_t end = 0;
  if (address == 0) {
    uint64_t rounded = AlignUp(size, kVirtualPageSize);
    std::optional<uint32_t> found = FindFreeRange(regions, rounded);
    if (!found) return VirtualResult::kNoSpace;
    start = *found;
    end = start + rounded;
  } else {
    start = address & ~(kAllocationGranularity - 1);
    // The end is counted from the address asked for, not from the rounded start: 0x1000 bytes at
    // 0x40012345 reserve 0x40010000 to 0x40014000.
    end = AlignUp(uint64_t{address} + size, kVirtualPageSize);
    if (!IsFree(regions, start, end)) return VirtualResult::kInvalidAddress;
  }
  uint32_t region_size = static_cast<uint32_t>(end - start);
  regions.emplace(static_cast<uint32_t>(start),
                  Region{region_size, std::vector<uint32_t>(region_size / kVirtualPageSize, 0)});
  address = static_cast<uint32_t>(start);
  size = region_size;
  return VirtualResult::kSuccess;
}

VirtualResult Commit(RegionMap& regions, uint32_t& address, uint32_t& size, uint32_t protect) {
  // Size must not be zero here, which AllocateVirtualMemory has checked. 0x1000 bytes at
  // 0x40010800 touch two pages, so 0x40010000 to 0x40012000 is committed.
  uint32_t first = address & ~(kVirtualPageSize - 1);
  uint64_t end = AlignUp(uint64_t{address} + size, kVirtualPageSize);
  auto region = RegionHolding(regions, first, end);
  if (region == regions.end()) return VirtualResult::kInvalidAddress;
  std::vector<uint32_t>& pages = region->second.page_protect;
  // Pages that were committed before take the new protection too, and QueryVirtualProtect reports
  // it from then on.
  std::fill(pages.begin() + (first - region->first) / kVirtualPageSize,
            pages.begin() + (end - region->first) / kVirtualPageSize, protect);
  vela::GuestMemory::Commit(first, end - first, "virtual memory");
  address = first;
  size = static_cast<uint32_t>(end - first);
  return VirtualResult::kSuccess;
}

VirtualResult Release(RegionMap& regions, uint32_t address, uint32_t& size) {
  if (size != 0) return VirtualResult::kInvalidParameter;
  // Only an exact base matches; an address inside a region is refused rather than rounded down.
  auto region = regions.find(address);
  if (region == regions.end()) return VirtualResult::kInvalidAddress;
  size = region->second.size;
  vela::GuestMemory::Decommit(address, size);
  regions.erase(region);
  return VirtualResult::kSuccess;
}

VirtualResult Decommit(RegionMap& regions, uint32_t& address, uint32_t& size) {
  uint32_t first = address & ~(kVirtualPageSize - 1);
  uint64_t end = AlignUp(uint64_t{address} + size, kVirtualPageSize);
  // Size 0 asks for the whole region and needs its exact base. That base is page-aligned, so
  // `first` equals it and the end is worked out again below from the region's size.
  auto region = size == 0 ? regions.find(address) : RegionHolding(regions, first, end);
  if (region == regions.end()) return VirtualResult::kInvalidAddress;
  if (size == 0) end = first + region->second.size;
  std::vector<uint32_t>& pages = region->second.page_protect;
  // Zero marks the pages as reserved only; the region itself stays in the map and can be committed
  // again.
  std::fill(pages.begin() + (first - region->first) / kVirtualPageSize,
            pages.begin() + (end - region->first) / kVirtualPageSize, 0);
  vela::GuestMemory::Decommit(first, end - first);
  address = first;
  size = static_cast<uint32_t>(end - first);
  return VirtualResult::kSuccess;
}

// Reserve and Commit write address and size only when they succeed, and a
// commit of a region just reserved always does, so a failure changes nothing.
VirtualResult Allocate(uint32_t& address, uint32_t& size, uint32_t type, uint32_t protect) {
  VirtualSpace& space = Space();
  std::lock_guard guard(space.lock);
  // Address 0 reserves even when only kMemCommit is given. Reserve then rewrites address and size,
  // so a commit that follows covers the whole new region, not just the bytes asked for.
  if ((type & kMemReserve) != 0 || address == 0) {
    VirtualResult reserved = Reserve(space.regions, address, size);
    if (reserved != VirtualResult::kSuccess) return reserved;
  }
  if ((type & kMemCommit) != 0) return Commit(space.regions, address, size, protect);
  return VirtualResult::kSuccess;
}

const char* Describe(VirtualResult result) {
  switch (result) {
    case VirtualResult::kSuccess: return "success";
    case VirtualResult::kInvalidParameter: return "the type, protection or size is not supported";
    case VirtualResult::kInvalidAddress: return "the range is taken, outside the space or not inside one region";
    case VirtualResult::kNoSpace: return "no free range is large enough";
  }
  return "unknown result";
}

}  // namespace

VirtualResult AllocateVirtualMemory(uint32_t& address, uint32_t& size, uint32_t type, uint32_t protect) {
  bool known_type = (type & (kMemReserve | kMemCommit)) != 0 && (type & ~(kMemReserve | kMemCommit)) == 0;
  VirtualResult result = VirtualResult::kInvalidParameter;
  if (size != 0 && known_type && IsValidProtect(protect)) {
    result = Allocate(address, size, type, protect);
  }
  if (result != VirtualResult::kSuccess) {
    // A failed allocation leaves address and size alone, so the line shows the values the caller
    // passed.
    VELA_LOG("memory", spdlog::level::warn, "virtual allocation at 0x{:08X} of 0x{:X} bytes (type 0x{:X}, protection 0x{:X}) failed: {}",
                         address, size, type, protect, Describe(result));
  }
  return result;
}

VirtualResult FreeVirtualMemory(uint32_t& address, uint32_t& size, uint32_t type) {
  VirtualResult result = VirtualResult::kInvalidParameter;
  {
    VirtualSpace& space = Space();
    std::lock_guard guard(space.lock);
    // The type is compared whole, so both flags together, or neither, leave the result at
    // kInvalidParameter.
    if (type == kMemRelease) result = Release(space.regions, address, size);
    if (type == kMemDecommit) result = Decommit(space.regions, address, size);
  }
  if (result != VirtualResult::kSuccess) {
    VELA_LOG("memory", spdlog::level::warn, "virtual free at 0x{:08X} of 0x{:X} bytes (type 0x{:X}) failed: {}", address, size, type,
                         Describe(result));
  }
  return result;
}

uint32_t QueryVirtualProtect(uint32_t address) {
  VirtualSpace& space = Space();
  std::lock_guard guard(space.lock);
  // The sum is made in 64 bits so that address 0xFFFFFFFF does not wrap to an empty range.
  auto region = RegionHolding(space.regions, address, uint64_t{address} + 1);
  if (region == space.regions.end()) return 0;
  return region->second.page_protect[(address - region->first) / kVirtualPageSize];
}

}  // namespace korvend::kernel
