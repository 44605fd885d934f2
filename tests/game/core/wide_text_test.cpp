/*
 * Checks the conversion of UTF-8 text to zero-terminated, big-endian UTF-16 in a buffer of limited
 * size. The table test goes through Write, which supplies the buffer and watches its end; the last
 * test calls the function directly with no capacity.
 */
#include "game/services/wide_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::services {
namespace {

std::vector<uint16_t> Write(std::string_view text, uint32_t capacity) {
  // The extra unit past the capacity is a guard that must still hold 0xEEEE afterwards.
  std::vector<be_u16> units(capacity + 1, be_u16(0xEEEE));
  uint32_t written = WriteWideText(units.data(), capacity, text);
  std::vector<uint16_t> plain;
  // The returned count leaves out the terminator, so <= copies it too: "OK" returns 2 and gives
  // three units.
  for (uint32_t i = 0; i <= written && i < capacity; ++i) plain.push_back(units[i]);
  EXPECT_EQ(units[capacity], 0xEEEEu) << "written past the capacity";
  return plain;
}

// One unit is reserved for the terminator. After "ab" in a buffer of 4 a single unit remains for
// text, so the whole surrogate pair is dropped.
TEST(WideTextTest, Utf8BecomesTerminatedUtf16CutToFit) {
  struct Case {
    const char* name;
    std::string text;
    uint32_t capacity;
    std::vector<uint16_t> units;
  };
  const Case cases[] = {
      {"ascii", "OK", 8, {'O', 'K', 0}},
      {"two and three bytes", "\xC3\xA9\xE3\x81\x82", 8, {0x00E9, 0x3042, 0}},
      {"four bytes as a pair", "\xF0\x9F\x98\x80", 8, {0xD83D, 0xDE00, 0}},
      {"stray continuation", "a\x80z", 8, {'a', 0xFFFD, 'z', 0}},
      {"cut lead byte", "a\xE3\x81", 8, {'a', 0xFFFD, 0xFFFD, 0}},
      {"overlong", "\xC0\xAF", 8, {0xFFFD, 0}},
      {"encoded surrogate", "\xED\xA0\x80", 8, {0xFFFD, 0}},
      {"cut to capacity", "abcdef", 4, {'a', 'b', 'c', 0}},
      {"pair never split", "ab\xF0\x9F\x98\x80", 4, {'a', 'b', 0}},
      {"empty", "", 1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Write(c.text, c.capacity), c.units);
  }
}

TEST(WideTextTest, NothingIsWrittenWithoutCapacity) {
  be_u16 unit = 0xEEEE;
  EXPECT_EQ(WriteWideText(&unit, 0, "abc"), 0u);
  EXPECT_EQ(unit, 0xEEEEu);
}

}  // namespace
}  // namespace korvend::services
