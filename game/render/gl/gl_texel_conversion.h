#pragma once
// Client texels that the storage keeps in another form: 3-byte RGB texels
// stored as 4 bytes with an opaque alpha, and floats stored as 16-bit halves.
// Both work on host memory, one row at a time.

#include <cstdint>

namespace korvend::render {

// `count` texels of red, green, blue become red, green, blue, 0xFF.
void ExpandRgb8Texels(uint8_t* destination, const uint8_t* source, uint32_t count);

// The half of the float with bits `bits`, truncating: mantissa bits below
// bit 13 are dropped. NaN, infinity and magnitudes above 65504 give 0x7FFF
// (with the sign); values too small for a half give a signed zero. There is
// no infinity or NaN result.
uint16_t FloatBitsToHalf(uint32_t bits);

// `count` big-endian floats at `source` become big-endian halves.
void ConvertFloatsToHalves(uint8_t* destination, const uint8_t* source, uint32_t count);

}  // namespace korvend::render
