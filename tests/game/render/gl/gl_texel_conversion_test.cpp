// The float-to-half conversion: truncating, saturating, no infinities.

#include "game/render/gl/gl_texel_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace korvend::render {
namespace {

// Checks the conversion one value at a time, then over byte rows. The first test feeds raw float
// bits and compares exact half bits; the second runs the row converter and the RGB to RGBA
// expander, whose last argument counts floats or texels, not bytes.
TEST(GlTexelConversionTest, FloatsBecomeTruncatedSaturatedHalves) {
  struct Case {
    float value;
    uint16_t half;
  };
  const Case cases[] = {
      {1.0f, 0x3C00},
      {-2.0f, 0xC000},
      {65504.0f, 0x7BFF},
      {70000.0f, 0x7FFF},
      {-70000.0f, 0xFFFF},
      {std::numeric_limits<float>::infinity(), 0x7FFF},
      {std::numeric_limits<float>::quiet_NaN(), 0x7FFF},
      {1e-10f, 0x0000},
      {-1e-10f, 0x8000},
      {std::ldexp(1.0f, -14), 0x0400},  // smallest normal half
      {std::ldexp(1.0f, -20), 0x0010},  // exponent 107: a subnormal half
      {std::ldexp(1.0f, -24), 0x0001},  // exponent 103: the smallest subnormal
      {std::bit_cast<float>(0x3F801FFFu), 0x3C00},  // bits below 13 dropped, not rounded
  };
  // Halves are compared as bit patterns, so the sign of zero counts. 2^-20 is 16 steps of the
  // smallest subnormal, 2^-24, hence 0x0010.
  for (const Case& c : cases) {
    EXPECT_EQ(FloatBitsToHalf(std::bit_cast<uint32_t>(c.value)), c.half) << c.value;
  }
}

TEST(GlTexelConversionTest, RowsConvertBigEndianFloatsAndExpandRgb) {
  const uint8_t floats[] = {0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00};  // 1.0, -2.0
  uint8_t halves[4] = {};
  // Two floats shrink from 8 bytes to 4, and each half is stored high byte first.
  ConvertFloatsToHalves(halves, floats, 2);
  EXPECT_EQ(halves[0], 0x3C);
  EXPECT_EQ(halves[1], 0x00);
  EXPECT_EQ(halves[2], 0xC0);
  EXPECT_EQ(halves[3], 0x00);

  const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
  uint8_t rgba[8] = {};
  ExpandRgb8Texels(rgba, rgb, 2);
  const uint8_t expected[] = {10, 20, 30, 0xFF, 40, 50, 60, 0xFF};
  EXPECT_EQ(0, std::memcmp(rgba, expected, sizeof(expected)));
}

}  // namespace
}  // namespace korvend::render
