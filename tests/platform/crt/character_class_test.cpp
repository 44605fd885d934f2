/*
 * Checks isprint and isdigit against a table, expecting exactly 0 or 1.
 */
#include "platform/crt/character_class.h"

#include <gtest/gtest.h>

namespace korvend::crt {
namespace {

TEST(CharacterClassTest, CLocaleClasses) {
  struct Case {
    int32_t c;
    int32_t printable;
    int32_t digit;
  };
  // 0x130 ends in the byte of '0', 0x30, so cutting the argument to a byte would wrongly report a
  // digit.
  const Case kCases[] = {
      {-1, 0, 0},   {0x00, 0, 0}, {'\t', 0, 0}, {0x1F, 0, 0}, {' ', 1, 0},  {'/', 1, 0},   {'0', 1, 1},
      {'9', 1, 1},  {':', 1, 0},  {'A', 1, 0},  {'~', 1, 0},  {0x7F, 0, 0}, {0x80, 0, 0},  {0xB2, 0, 0},
      {0xFF, 0, 0}, {0x130, 0, 0},
  };
  for (const Case& test : kCases) {
    EXPECT_EQ(isprint(test.c), test.printable) << test.c;
    EXPECT_EQ(isdigit(test.c), test.digit) << test.c;
  }
}

}  // namespace
}  // namespace korvend::crt
