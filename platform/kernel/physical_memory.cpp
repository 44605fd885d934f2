#include "platform/kernel/physical_memory.h"

#include "platform/runtime/logging.h"
#include "platform/runtime/guest_memory.h"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <optional>

namespace korvend::kernel {
namespace {

constexpr uint32_t kPageSizeFlags = 0x60000000;  // 64 KiB pages, 16 MiB pages

struct Block {
  uint32_t size;
  uint32_t protect;
};

struct PhysicalSpace {
  std::mutex lock;
  std::map<uint32_t, Block> blocks;  // by physical offset
  // Blocks cover every byte below this offset, so first fit may start here.
  uint64_t packed_below = 0;
};

PhysicalSpace& Space() {
  static PhysicalSpace* space = new PhysicalSpace();  // outlives threads that free at exit
  return *space;
}

uint64_t AlignUp(uint64_t value, uint64_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

// One past the highest physical byte a block may use.
uint64_t LimitBelow(uint32_t highest) {
  if (highest == 0 || highest == 0xFFFFFFFF) return kPhysicalMemorySize;
  return std::min<uint64_t>(uint64_t{highest} + 1, kPhysicalMemorySize);
}

// First fit: the gaps between blocks in address order, the lowest aligned
// start that leaves room for the whole block below the limit. The walk starts
// at the packed floor, where the first gap can begin at the earliest.
std::optional<uint32_t> FindFreeRange(const PhysicalSpace& space, uint64_t size, uint64_t alignment, uint64_t lowest,
                                      uint64_t limit) {
  const std::map<uint32_t, Block>& blocks = space.blocks;
  uint64_t gap_start = space.packed_below;
  for (auto next = blocks.lower_bound(static_cast<uint32_t>(gap_start));; ++next) {
    uint64_t gap_end = std::min<uint64_t>(next == blocks.end() ? kPhysicalMemorySize : next->first, limit);
    uint64_t start = AlignUp(std::max(gap_start, lowest), alignment);
    if (start + size <= gap_end) return static_cast<uint32_t>(start);
    if (next == blocks.end() || gap_end == limit) return std::nullopt;
    gap_start = uint64_t{next->first} + next->second.size;
  }
}

// Moves the packed floor past the blocks that now follow it without a gap.
void RaisePackedFloor(PhysicalSpace& space) {
  for (auto block = space.blocks.find(static_cast<uint32_t>(space.packed_below)); block != space.blocks.end();
       block = space.blocks.find(static_cast<uint32_t>(space.packed_below))) {
    space.packed_below = uint64_t{block->first} + block->second.size;
    if (space.packed_below >= kPhysicalMemorySize) return;
  }
}

}  // namespace

bool IsValidPhysicalRequest(uint32_t size, uint32_t protect, uint32_t alignment) {
  bool known_protect = protect == kProtectReadWriteLargePages || protect == kProtectWriteCombinedLargePages ||
                       protect == kProtectNonCachedLargePages;
  return size != 0 && known_protect && (alignment == 0 || std::has_single_bit(alignment));
}

uint32_t MmAllocatePhysicalMemoryEx(uint32_t /*flags*/, uint32_t size, uint32_t protect, uint32_t lowest,
                                    uint32_t highest, uint32_t alignment) {
  if (!IsValidPhysicalRequest(size, protect, alignment)) {
    VELA_LOG("memory", spdlog::level::warn, "physical allocation of 0x{:X} bytes refused: protection 0x{:08X} and alignment 0x{:X} "
                         "are not a valid request",
                         size, protect, alignment);
    return 0;
  }
  uint64_t rounded = AlignUp(size, kPhysicalPageSize);
  uint64_t page_alignment = std::max(alignment, kPhysicalPageSize);
  PhysicalSpace& space = Space();
  std::lock_guard guard(space.lock);
  std::optional<uint32_t> offset = FindFreeRange(space, rounded, page_alignment, lowest, LimitBelow(highest));
  if (!offset) {
    VELA_LOG("memory", spdlog::level::warn, "physical allocation of 0x{:X} bytes (alignment 0x{:X}, physical range 0x{:X}..0x{:X}) "
                         "failed: no free range fits",
                         size, page_alignment, lowest, highest);
    return 0;
  }
  space.blocks.emplace(*offset, Block{static_cast<uint32_t>(rounded), protect});
  if (*offset == space.packed_below) RaisePackedFloor(space);
  uint32_t address = kLargePageWindowBase + *offset;
  vela::GuestMemory::Commit(address, rounded, "physical memory block");
  return address;
}

bool MmFreePhysicalMemory(uint32_t /*type*/, uint32_t address) {
  PhysicalSpace& space = Space();
  std::lock_guard guard(space.lock);
  auto block = address >= kLargePageWindowBase ? space.blocks.find(address - kLargePageWindowBase)
                                                : space.blocks.end();
  if (block == space.blocks.end()) {
    VELA_LOG("memory", spdlog::level::warn, "free of physical memory at 0x{:08X} refused: no block starts there", address);
    return false;
  }
  // Decommit before the range can be handed out again, so a new owner's
  // commit never races with this decommit.
  vela::GuestMemory::Decommit(address, block->second.size);
  space.packed_below = std::min<uint64_t>(space.packed_below, block->first);
  space.blocks.erase(block);
  return true;
}

uint32_t QueryPhysicalProtect(uint32_t address) {
  if (address < kLargePageWindowBase || address - kLargePageWindowBase >= kPhysicalMemorySize) return 0;
  uint32_t offset = address - kLargePageWindowBase;
  PhysicalSpace& space = Space();
  std::lock_guard guard(space.lock);
  auto after = space.blocks.upper_bound(offset);
  if (after == space.blocks.begin()) return 0;
  auto block = std::prev(after);
  if (offset - block->first >= block->second.size) return 0;
  return block->second.protect & ~kPageSizeFlags;
}

}  // namespace korvend::kernel
