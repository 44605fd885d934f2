#include "game/audio/sjis_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace korvend::audio {
namespace {

TEST(SjisConversionTest, CharactersBecomeUtf8AndUnmappedOnesWriteNothing) {
  struct Case {
    const char* what;
    std::string src;
    std::string utf8;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"ASCII", "A", "A"},
      {"terminator", "\0"s, "\0"s},
      {"hiragana a", "\x82\xA0", "\xE3\x81\x82"},
      {"ideographic space", "\x81\x40", "\xE3\x80\x80"},
      {"kanji, second lead range", "\xE0\x40", "\xE6\xBC\xBE"},
      {"half-width katakana", "\xB1", "\xEF\xBD\xB1"},
      {"Greek capital alpha", "\x83\x9F", "\xCE\x91"},
      {"unassigned double-byte code", "\x85\x40", ""},
      {"lead byte before the terminator", "\x81\0"s, ""},
      {"unassigned single byte", "\xA0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint8_t src[2] = {static_cast<uint8_t>(c.src[0]), static_cast<uint8_t>(c.src.size() > 1 ? c.src[1] : 0)};
    uint8_t dst[4] = {0xCC, 0xCC, 0xCC, 0xCC};
    int32_t written = SjisCharToUtf8(dst, src);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dst), static_cast<size_t>(written)), c.utf8);
    EXPECT_EQ(dst[3], 0xCC);
  }
}

}  // namespace
}  // namespace korvend::audio
