#pragma once
// Guest memory for fuzz targets: one committed scratch region whose last byte
// is followed by memory that was never committed, so a parser that reads or
// writes one byte past its input faults at once instead of going unnoticed.

#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvend::fuzz {

constexpr uint32_t kScratchRegion = 0x6E000000;
constexpr uint32_t kScratchSize = 0x100000;

// Copies `size` bytes (at most kScratchSize) so that they end at the region's
// end; returns their guest address.
inline uint32_t PlaceAtScratchEnd(const uint8_t* data, size_t size) {
  static const bool committed = [] {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kScratchRegion, kScratchSize, "fuzz scratch");
    return true;
  }();
  (void)committed;
  uint32_t at = kScratchRegion + kScratchSize - static_cast<uint32_t>(size);
  if (size != 0) std::memcpy(GuestRecord<uint8_t>(at), data, size);
  return at;
}

}  // namespace korvend::fuzz
