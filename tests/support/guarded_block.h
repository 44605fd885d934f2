#pragma once
// Byte blocks placed so that they end where a committed region ends, after a
// run of guard bytes: a read past the block faults, and code that must leave
// the block and the guard as they were can be held to it.

#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace korvend::test {

inline constexpr uint32_t kGuardSize = 64;
inline constexpr uint8_t kGuardByte = 0xA5;

inline void CommitGuardedRegion(uint32_t region, uint32_t size, std::string_view owner) {
  vela::GuestMemory::Reserve();
  if (!vela::GuestMemory::IsCommitted(region, size)) vela::GuestMemory::Commit(region, size, owner);
}

// Fills the guard run that ends at `block`.
inline void FillGuard(uint32_t block) {
  std::memset(GuestRecord<uint8_t>(block - kGuardSize), kGuardByte, kGuardSize);
}

inline bool GuardIntact(uint32_t block) {
  const uint8_t* guard = GuestRecord<uint8_t>(block - kGuardSize);
  for (uint32_t i = 0; i < kGuardSize; ++i) {
    if (guard[i] != kGuardByte) return false;
  }
  return true;
}

// Copies `bytes` to end at `end` after a filled guard run; returns the
// block's address.
inline uint32_t PlaceGuarded(uint32_t end, const std::vector<uint8_t>& bytes) {
  const uint32_t block = end - static_cast<uint32_t>(bytes.size());
  FillGuard(block);
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  return block;
}

inline bool BlockUnchanged(uint32_t block, const std::vector<uint8_t>& bytes) {
  return std::memcmp(GuestRecord<uint8_t>(block), bytes.data(), bytes.size()) == 0;
}

}  // namespace korvend::test
