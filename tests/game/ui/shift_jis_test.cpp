// Shift-JIS to JIS X 0208: the standard mapping, the boundaries of the lead
// and trail ranges and the gap at trail 0x7F.

#include "game/ui/shift_jis.h"

#include <gtest/gtest.h>

namespace korvend::ui {
namespace {

TEST(ShiftJisTest, ValidCodesMapToRowAndColumn) {
  const std::pair<uint32_t, uint32_t> kCases[] = {
      {0x8140, 0x2121}, {0x889F, 0x3021}, {0xE040, 0x5F21}, {0x817E, 0x215F}, {0x8180, 0x2160},
      {0x819E, 0x217E}, {0x819F, 0x2221}, {0x81FC, 0x227E}, {0x9F40, 0x5D21}, {0xEFFC, 0x7E7E},
  };
  for (const auto& [code, jis] : kCases) EXPECT_EQ(ShiftJisToJis(code), jis) << std::hex << code;
}

TEST(ShiftJisTest, InvalidCodesAnswerZero) {
  for (uint32_t code : {0x817Fu, 0x80A0u, 0xA040u, 0xF040u, 0x81FDu, 0x813Fu, 0xDF40u, 0x0041u, 0x18140u}) {
    EXPECT_EQ(ShiftJisToJis(code), 0u) << std::hex << code;
  }
}

TEST(ShiftJisTest, EveryValidCodeLandsInTheJisRange) {
  uint32_t valid = 0;
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    const uint32_t jis = ShiftJisToJis(code);
    if (jis == 0) continue;
    ++valid;
    EXPECT_GE(jis >> 8, 0x21u);
    EXPECT_LE(jis >> 8, 0x7Eu);
    EXPECT_GE(jis & 0xFF, 0x21u);
    ASSERT_LE(jis & 0xFF, 0x7Eu) << std::hex << code;
  }
  EXPECT_EQ(valid, (31u + 16u) * 188u) << "every lead byte with every trail byte but 0x7F";
}

}  // namespace
}  // namespace korvend::ui
