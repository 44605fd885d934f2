#include "game/render/gl/gl_texel_conversion.h"

#include <cstring>

namespace korvend::render {
namespace {

constexpr uint32_t kLargestHalfBits = 0x477FE000;  // 65504.0
constexpr uint16_t kHalfSaturated = 0x7FFF;
constexpr uint32_t kHalfNormalExponent = 113;    // 2^-14, the smallest normal half
constexpr uint32_t kHalfSubnormalExponent = 82;  // below this even a subnormal half is 0

uint32_t LoadBigEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

void ExpandRgb8Texels(uint8_t* destination, const uint8_t* source, uint32_t count) {
  if (count == 0) return;
  // Four source bytes at a time, the fourth overwritten by the alpha; the
  // last texel has only its own three bytes to read.
  for (uint32_t i = 0; i + 1 < count; ++i) {
    uint8_t texel[4];
    std::memcpy(texel, source + 3 * i, 4);
    texel[3] = 0xFF;
    std::memcpy(destination + 4 * i, texel, 4);
  }
  const uint8_t* last = source + 3 * (count - 1);
  uint8_t* out = destination + 4 * (count - 1);
  out[0] = last[0];
  out[1] = last[1];
  out[2] = last[2];
  out[3] = 0xFF;
}

uint16_t FloatBitsToHalf(uint32_t bits) {
  uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000);
  uint32_t magnitude = bits & 0x7FFFFFFF;
  uint32_t exponent = magnitude >> 23;
  uint32_t mantissa = (magnitude >> 13) & 0x3FF;
  // Every NaN and infinity lies above the largest half's bits.
  if (magnitude > kLargestHalfBits) return sign | kHalfSaturated;
  if (exponent >= kHalfNormalExponent) {
    return sign | static_cast<uint16_t>(((exponent - 112) << 10) + mantissa);
  }
  if (exponent >= kHalfSubnormalExponent) {
    return sign | static_cast<uint16_t>((mantissa | 0x400) >> (kHalfNormalExponent - exponent));
  }
  return sign;
}

void ConvertFloatsToHalves(uint8_t* destination, const uint8_t* source, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t half = FloatBitsToHalf(LoadBigEndian32(source + 4 * i));
    destination[2 * i] = static_cast<uint8_t>(half >> 8);
    destination[2 * i + 1] = static_cast<uint8_t>(half);
  }
}

}  // namespace korvend::render
