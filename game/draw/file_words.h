#pragma once
// Words of the little-endian data files the draw path loads (image banks,
// texture packs): read as the file wrote them, or converted in place.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::draw {

// The word at `address` as the file wrote it.
inline uint32_t FileWordAt(uint32_t address) { return ByteSwap(static_cast<uint32_t>(*GuestRecord<be_u32>(address))); }

// Converts `count` words from `address` on to native order in place.
inline void SwapFileWords(uint32_t address, uint32_t count) {
  be_u32* words = GuestRecord<be_u32>(address);
  for (uint32_t i = 0; i < count; ++i) words[i] = ByteSwap(static_cast<uint32_t>(words[i]));
}

}  // namespace korvend::draw
