#pragma once
// Guest memory for fuzz targets: an input and an output region, each followed
// by memory that was never committed, so a routine that reads past its input
// or writes past its buffer faults at once instead of going unnoticed.

#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace korvend::fuzz {

constexpr uint32_t kRegionSize = 0x100000;
constexpr uint32_t kInputRegion = 0x6E000000;
constexpr uint32_t kOutputRegion = 0x6E200000;

inline void CommitRegions() {
  static const bool committed = [] {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kInputRegion, kRegionSize, "fuzz input");
    vela::GuestMemory::Commit(kOutputRegion, kRegionSize, "fuzz output");
    return true;
  }();
  (void)committed;
}

// Copies `size` bytes (at most kRegionSize) so that they end where the input
// region ends; returns their guest address.
inline uint32_t PlaceInput(const uint8_t* data, size_t size) {
  CommitRegions();
  uint32_t at = kInputRegion + kRegionSize - static_cast<uint32_t>(size);
  if (size != 0) std::memcpy(GuestRecord<uint8_t>(at), data, size);
  return at;
}

// The guest address of a `size`-byte buffer (at most kRegionSize) that ends
// where the output region ends.
inline uint32_t OutputBuffer(size_t size) {
  CommitRegions();
  return kOutputRegion + kRegionSize - static_cast<uint32_t>(size);
}

// Aborts unless `length` bytes at `address` lie inside the `size` bytes at
// `block`.
inline void CheckInside(uint32_t address, uint64_t length, uint32_t block, uint32_t size) {
  if (address < block || uint64_t{address} - block + length > size) std::abort();
}

}  // namespace korvend::fuzz
