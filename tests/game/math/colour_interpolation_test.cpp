/*
 * Checks colour packing and unpacking, linear mixing of vectors and packed colours, and cosine
 * easing. Colours travel as four guest floats in the order r, g, b, a or as one word with alpha in
 * the top byte. The cases centre on clamping, truncation, near-zero factors and null pointers.
 */
#include "game/math/colour_packing.h"
#include "game/math/interpolation.h"

#include "guest_floats.h"

#include <bit>
#include <limits>

namespace korvend::math {
namespace {

using ColourTest = GuestFloatsTest;

TEST_F(ColourTest, PackColorClampsEachComponentAndPutsAlphaOnTop) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float r, g, b, a;
    uint32_t packed;
  };
  // Components are clamped, scaled by 255 and truncated: 0.5 gives 127.5, hence 0x7F, and 0.25
  // gives 63.75, hence 0x3F. NaN packs as 0.
  const Case cases[] = {
      {1.5f, -0.2f, 0.5f, 1.0f, 0xFFFF007F},
      {0.0f, 1.0f, 0.0f, 0.5f, 0x7F00FF00},
      {kNaN, 0.25f, 3e9f, -3e9f, 0x00003FFF},
  };
  for (const Case& c : cases) {
    GuestPtr<be_u32> out(Room(4));
    EXPECT_EQ(PackColor(Floats({c.r, c.g, c.b, c.a}), out), c.packed) << std::hex << c.packed;
    EXPECT_EQ(uint32_t{*out}, c.packed);
    EXPECT_EQ(PackColor(Floats({c.r, c.g, c.b, c.a}), GuestPtr<be_u32>()), c.packed);
  }
  GuestPtr<be_u32> out(Room(4));
  *out = 0xDEADBEEF;
  // A null source still writes the output, replacing the old word with 0.
  EXPECT_EQ(PackColor(GuestPtr<be_f32>(), out), 0u);
  EXPECT_EQ(uint32_t{*out}, 0u);
}

TEST_F(ColourTest, UnpackColorScalesEachByte) {
  GuestPtr<be_f32> out = Floats({9, 9, 9, 9});
  EXPECT_EQ(UnpackColor(0xFF000000, out), out);
  EXPECT_EQ(float(out[0]), 0.0f);
  EXPECT_EQ(float(out[2]), 0.0f);
  // Written as a product because the factor 1/255 is itself rounded; the test repeats that step
  // instead of assuming 1.0f.
  EXPECT_EQ(float(out[3]), 255.0f * (1.0f / 255.0f));
  UnpackColor(0x00804020, out);
  EXPECT_EQ(float(out[0]), 128.0f * (1.0f / 255.0f));
  EXPECT_EQ(float(out[1]), 64.0f * (1.0f / 255.0f));
  EXPECT_EQ(float(out[2]), 32.0f * (1.0f / 255.0f));
  EXPECT_EQ(UnpackColor(0xFFFFFFFF, GuestPtr<be_f32>()), GuestPtr<be_f32>());
}

TEST_F(ColourTest, LerpVec4CopiesNearZeroAndExtrapolates) {
  GuestPtr<be_f32> a = Floats({-0.0f, 1, 2, 3});
  GuestPtr<be_f32> b = Floats({4, 3, 2, 1});
  GuestPtr<be_f32> out = Floats({9, 9, 9, 9});
  LerpVec4(out, a, b, 0.0f);
  // Computing -0.0 + 4 * 0 would give +0.0, so the surviving sign bit proves the copy.
  EXPECT_EQ(std::bit_cast<uint32_t>(float(out[0])), std::bit_cast<uint32_t>(-0.0f)) << "copied, not computed";
  LerpVec4(out, a, b, 2.0f);
  // The factor is not clamped: at 2 the first component is 0 + 4 * 2 = 8 and the last 3 - 2 * 2 =
  // -1.
  const float expected[4] = {8, 5, 2, -1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(float(out[i]), expected[i]) << i;
  // A null pointer leaves everything as it was.
  LerpVec4(out, GuestPtr<be_f32>(), b, 0.5f);
  LerpVec4(GuestPtr<be_f32>(), a, b, 0.5f);
  EXPECT_EQ(float(out[0]), 8.0f);
}

TEST_F(ColourTest, LerpPackedColorMixesTheComponents) {
  GuestPtr<be_u32> out(Room(4));
  EXPECT_EQ(LerpPackedColor(out, 0x12345678, 0xFFFFFFFF, 5e-7f), 0x12345678u);
  EXPECT_EQ(uint32_t{*out}, 0x12345678u);
  // Half of 0xFF is 127.5, truncated to 0x7F in each mixed byte.
  EXPECT_EQ(LerpPackedColor(out, 0x00000000, 0xFF00FF00, 0.5f), 0x7F007F00u);
  EXPECT_EQ(uint32_t{*out}, 0x7F007F00u);
  EXPECT_EQ(LerpPackedColor(GuestPtr<be_u32>(), 0xFF0000FF, 0x00FF0000, 1.0f), 0x00FF0000u);
}

TEST_F(ColourTest, CosineInterpolateClampsTAndEases) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float a, b, t, expected;
  };
  // Out-of-range t gives the nearer end and NaN gives a. At 0.5 the weight is one half, so 2 and 6
  // meet at 4.
  const Case cases[] = {
      {2, 6, 0, 2},    {2, 6, -1, 2}, {2, 6, kNaN, 2}, {2, 6, 1, 6}, {2, 6, 3, 6},
      {2, 6, 0.5f, 4},                    // 1 - cos(quarter turn) rounds to 1
      {2, 2.0000005f, 0.5f, 2},           // b - a within the epsilon
  };
  for (const Case& c : cases) EXPECT_EQ(CosineInterpolate(c.a, c.b, c.t), c.expected) << c.a << ", " << c.b << ", " << c.t;
}

}  // namespace
}  // namespace korvend::math
