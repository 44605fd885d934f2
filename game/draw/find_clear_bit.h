#pragma once
// The bit search behind the fixed pools' allocation bitmaps.

#include <cstdint>

namespace korvend::draw {

inline constexpr int32_t kBitmapBits = 1024;

// Index of the lowest clear bit at or after first in a map of `bits` bits (a
// multiple of 32; 1,024 by default) held in big-endian words at bitmap (bit 0
// = least significant bit of a word); -1 when all of them are set or first is
// outside 0..bits - 1.
int32_t FindClearBit(uint32_t bitmap, int32_t first, int32_t bits = kBitmapBits);

}  // namespace korvend::draw
