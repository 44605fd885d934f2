// Path texts: the bounded copy with slash conversion and lead bytes, the
// join, the entry-name match, the whole-path copy and the device test.

#include "soundengine/files/file_texts.h"
#include "soundengine/files/path_text.h"
#include "tests/soundengine/file_fixture.h"

namespace korvend::soundengine::test {
namespace {

// Texts, records and output buffers are taken from one guest arena that lives as long as the test;
// At copies a text out of guest memory up to its terminator.
class PathTextTest : public EngineTest {
 protected:
  std::string At(uint32_t address) { return std::string(GuestRecord<char>(address)); }
  GuestArena arena_{1u << 16};
};

TEST_F(PathTextTest, CopiesAndJoinsStayInsideTheirDestination) {
  struct Case {
    const char* what;
    const char* directory;  // null: a plain CopyPathText of `name`
    const char* name;
    uint32_t capacity;
    uint32_t length;  // of the copy (CopyPathText only)
    const char* expected;
  };
  // The capacity includes the terminator, so "a/b" into 3 keeps two characters, and the join into
  // 6 keeps the five of "ab\cd". The byte 0x81 is a lead byte: the byte after it belongs to the
  // same character and is copied unchanged, even when it looks like a slash.
  const Case cases[] = {
      {"capacity 1", nullptr, "abc", 1, 3, ""},
      {"source length 0", nullptr, "abc", 10, 0, ""},
      {"a/b into 10", nullptr, "a/b", 10, 3, "a\\b"},
      {"a/b into 3", nullptr, "a/b", 3, 3, "a\\"},
      {"a lead byte carries its slash", nullptr, "\x81/c", 10, 3, "\x81/c"},
      {"a lead byte at the limit loses its second byte", nullptr, "a\x81X", 3, 3, "a\x81"},
      {"shorter length than the text", nullptr, "abcdef", 10, 2, "ab"},
      {"join keeps one backslash", "dir\\", "//\\name", 32, 0, "dir\\name"},
      {"join adds a backslash", "dir", "name", 32, 0, "dir\\name"},
      {"join with an empty directory keeps leading slashes", "", "/a/b", 32, 0, "\\a\\b"},
      {"join with no directory", nullptr, nullptr, 32, 0, ""},
      {"join with no name", "dir", nullptr, 32, 0, "dir\\"},
      {"join whose directory fills the buffer", "abcd", "x", 5, 0, "abcd"},
      {"join cut at the capacity", "ab", "cdefg", 6, 0, "ab\\cd"},
  };
  for (const Case& c : cases) {
    const uint32_t destination = arena_.Take(64);
    // Each capacity in the table is below 64, so the Z bytes behind it reveal a write past the
    // limit.
    std::memset(GuestRecord<char>(destination), 'Z', 64);
    // A null name or a given directory selects the join. A case with a name but a null directory
    // counts as a plain copy unless its label starts with "join".
    const bool join = c.directory != nullptr || c.name == nullptr || std::string_view(c.what).starts_with("join");
    if (join) {
      JoinPath(destination, c.capacity, c.directory ? arena_.Text(c.directory) : 0u, c.name ? arena_.Text(c.name) : 0u);
    } else {
      // The returned address is that of the terminator, not the byte after it: "a/b" into 10 ends
      // at destination + 3.
      const uint32_t end = CopyPathText(destination, c.capacity, arena_.Text(c.name), c.length);
      EXPECT_EQ(end, destination + std::strlen(c.expected)) << c.what;
    }
    EXPECT_EQ(At(destination), c.expected) << c.what;
    // Nothing is written behind the capacity.
    for (uint32_t i = c.capacity; i < 64; ++i) ASSERT_EQ(GuestRecord<char>(destination)[i], 'Z') << c.what << " at " << i;
  }
}

TEST_F(PathTextTest, MatchesBackslashCopiesAndDevicePrefixes) {
  const uint32_t record = arena_.Take(32);
  for (uint32_t word = 0; word < 8; ++word) GuestRecord<be_u32>(record)[word] = 0x100u + word;
  const uint32_t output = arena_.Take(32);
  struct Match {
    const char* entry;
    const char* wanted;
    uint32_t expected;
  };
  // Slashes in the wanted text match backslashes in the entry, but letter case counts and a longer
  // text on either side fails. Behind a lead byte a slash is not converted, so it no longer
  // matches a backslash.
  for (const Match& m : {Match{"a\\b", "a/b", 1}, Match{"a\\b", "A\\B", 0}, Match{"a\\b", "a\\b\\", 0},
                         Match{"a\\bc", "a\\b", 0}, Match{"\x81/x", "\x81/x", 1}, Match{"\x81\\x", "\x81/x", 0}}) {
    // The fill proves that the zeros expected after a mismatch are written by the call.
    std::memset(GuestRecord<uint8_t>(output), 0xEE, 32);
    EXPECT_EQ(MatchEntryName(record, arena_.Text(m.entry), arena_.Text(m.wanted), output), m.expected) << m.wanted;
    for (uint32_t word = 0; word < 8; ++word) {
      // A match copies the record with word 1 cleared, so word 2 reads 0x102 and word 1 reads 0. A
      // mismatch clears all eight words.
      const uint32_t expected = m.expected == 1 && word != 1 ? 0x100u + word : 0u;
      EXPECT_EQ(GuestRecord<be_u32>(output)[word], expected) << m.wanted << " word " << word;
    }
  }
  // The output is optional: with address 0 the match is still answered.
  EXPECT_EQ(MatchEntryName(record, arena_.Text("x"), arena_.Text("x"), 0u), 1u);

  const uint32_t source = arena_.Text("a/b/c");  // 6 bytes with the terminator
  const uint32_t destination = arena_.Take(8);
  EXPECT_EQ(CopyPathWithBackslashes(destination, 6, source), destination);
  EXPECT_EQ(At(destination), "a\\b\\c");
  // Five characters and the terminator need 6 bytes. With room for 5 the copy is refused with 0,
  // where CopyPathText would cut the text.
  EXPECT_EQ(CopyPathWithBackslashes(destination, 5, source), 0u);
  EXPECT_EQ(CopyPathWithBackslashes(0u, 6, source), 0u);
  EXPECT_EQ(CopyPathWithBackslashes(destination, 6, 0u), 0u);

  const uint32_t flag = arena_.Take(4);
  struct Device {
    const char* path;
    uint32_t relative;
  };
  // Only "d:\" and "game:\" count as devices here, in any mix of upper and lower case. The
  // backslash is part of the prefix, so "d:" and "game:/x" are relative.
  for (const Device& d : {Device{"d:\\a.bin", 0}, Device{"D:\\a.bin", 0}, Device{"GaMe:\\x", 0},
                          Device{"game:/x", 1}, Device{"cache:\\x", 1}, Device{"sound\\a.bin", 1}, Device{"d:", 1},
                          Device{"", 1}}) {
    *GuestRecord<be_u32>(flag) = 7u;
    // The return value only tells success; the answer goes to the flag, preset to 7 so that a
    // missing write cannot pass for 0 or 1.
    EXPECT_EQ(IsRelativeEnginePath(arena_.Text(d.path), flag), 0) << d.path;
    EXPECT_EQ(*GuestRecord<be_u32>(flag), d.relative) << d.path;
  }
  // Nothing above has raised this count; the two calls with a null argument bring it to 2.
  EXPECT_EQ(Passed(), 0u);
  EXPECT_EQ(IsRelativeEnginePath(0u, flag), kEngineErrorState);
  EXPECT_EQ(IsRelativeEnginePath(arena_.Text("x"), 0u), kEngineErrorState);
  EXPECT_EQ(Passed(), 2u);
}

}  // namespace
}  // namespace korvend::soundengine::test
