// Shift-JIS characters through the image's JIS table: kana, kanji of both
// lead ranges, symbols, the rows JIS X 0208 leaves empty, lead bytes the JIS
// step rejects, and single bytes copied as they are, over the guest form and
// the host form alike.

#include "game/audio/sjis_conversion.h"
#include "generated/default/guest_thread.h"
#include "tests/game/audio/audio_fixture.h"

#include <cstring>
#include <string>

namespace korvend::audio {
namespace {

// Checks the conversion at two levels: whole characters through the host and guest forms, which
// have to agree on bytes and length, and then the table and the code step beneath them. As an
// example, 82 A0 is row 0x24, cell 0x22, so the table index is 3 * 94 + 1 = 283; the entry 0x3042
// becomes E3 81 82.
class SjisConversionTest : public AudioFixture {
 protected:
  // The table is read from the title image, so the image has to be loaded before any test of the
  // suite.
  static void SetUpTestSuite() { LoadTitleImage(); }
};

TEST_F(SjisConversionTest, CharactersBecomeUtf8AndUnmappedOnesWriteNothing) {
  struct Case {
    const char* what;
    std::string src;
    std::string utf8;
  };
  using namespace std::string_literals;
  // Strings holding a zero byte need the s suffix; built from a plain literal they would end at
  // that byte and lose their length.
  const Case cases[] = {
      {"ASCII", "A", "A"},
      {"terminator", "\0"s, "\0"s},
      {"hiragana a", "\x82\xA0", "\xE3\x81\x82"},
      {"katakana a", "\x83\x41", "\xE3\x82\xA2"},
      {"ideographic space", "\x81\x40", "\xE3\x80\x80"},
      {"kanji of the first lead range", "\x88\x9F", "\xE4\xBA\x9C"},
      {"kanji, second lead range", "\xE0\x40", "\xE6\xBC\xBE"},
      {"last kanji of row 84", "\xEA\xA4", "\xE7\x86\x99"},
      {"Greek capital alpha", "\x83\x9F", "\xCE\x91"},
      {"half-width katakana is a single byte", "\xB1", "\xB1"},
      {"0xA0 is a single byte", "\xA0", "\xA0"},
      {"0x80 is a single byte", "\x80", "\x80"},
      {"row 9, empty", "\x85\x40", ""},
      {"row 13, empty in JIS X 0208", "\x87\x40", ""},
      {"row 89, empty", "\xED\x40", ""},
      {"row 92, empty", "\xEE\xFC", ""},
      {"lead byte 0xF0", "\xF0\x40", ""},
      {"lead byte 0xFC", "\xFC\xFC", ""},
      {"invalid trail byte", "\x82\x7F", ""},
      {"lead byte before the terminator", "\x81\0"s, ""},
  };
  GuestStackScratch guest(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A one-byte case gets a zero second byte, so the converter can look at two bytes in every
    // case.
    const uint8_t src[2] = {static_cast<uint8_t>(c.src[0]), static_cast<uint8_t>(c.src.size() > 1 ? c.src[1] : 0)};
    // The longest expected result is three bytes, so the fourth keeps its 0xCC unless the
    // converter writes too far.
    uint8_t host[4] = {0xCC, 0xCC, 0xCC, 0xCC};
    const int32_t written = SjisCharToUtf8(host, src);
    // Built from the returned length, so the terminator counts as one written zero byte and an
    // unmapped character as none.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(host), static_cast<size_t>(written)), c.utf8);
    EXPECT_EQ(host[3], 0xCC);

    uint8_t* at = guest.as<uint8_t>();
    std::memset(at, 0xCC, 8);
    // The source lies right behind the four destination bytes, which leaves at[3] as the guard
    // between them.
    std::memcpy(at + 4, src, 2);
    const int32_t guest_written = ConvertSjisCharToUtf8(guest.address(), guest.address() + 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(at), static_cast<size_t>(guest_written)), c.utf8)
        << "the guest form";
    EXPECT_EQ(at[3], 0xCC);
  }
}

TEST_F(SjisConversionTest, TheImageTableHoldsTheStandardMappingRowMajor) {
  const auto entry = [](uint32_t row, uint32_t cell) {
    // Rows and cells both count from 0x21, with 94 cells to a row; 0x7E, 0x7E gives 93 * 94 + 93 =
    // 8835, the last entry.
    return uint32_t{(*kJisTable)[(row - 0x21) * 94 + (cell - 0x21)]};
  };
  EXPECT_EQ(entry(0x21, 0x21), 0x3000u) << "row 1 cell 1, the ideographic space";
  EXPECT_EQ(entry(0x24, 0x22), 0x3042u) << "hiragana a";
  EXPECT_EQ(entry(0x30, 0x21), 0x4E9Cu) << "the first kanji";
  EXPECT_EQ(entry(0x2D, 0x21), 0u) << "row 13";
  EXPECT_EQ(entry(0x7E, 0x7E), 0u) << "row 94";
  EXPECT_EQ(ShiftJisToUnicode(0x82A0), 0x3042u);
  // Lead byte 0xE0 carries on right after 0x9F: this is row 63, cell 1, at index 62 * 94 = 5828.
  EXPECT_EQ(ShiftJisToUnicode(0xE040), 0x6F3Eu);
  EXPECT_EQ(ShiftJisToUnicode(0xF040), 0u);
  // The single byte that the character conversion copies has no mapping at this level.
  EXPECT_EQ(ShiftJisToUnicode(0x0041), 0u) << "no two-byte code";
}

}  // namespace
}  // namespace korvend::audio
