/*
 * Checks the two name hashes against values worked out by hand, and the directory builder's
 * refusals, which must come back as an error text with no bytes.
 */
#include "tools/name_directory_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::tools {
namespace {

TEST(NameDirectoryWriterTest, HashesFollowTheGamesDefinitions) {
  EXPECT_EQ(DirectoryNameHash(DirectoryHash::kByteSum, "ab"), 97u + 98u);
  EXPECT_EQ(DirectoryNameHash(DirectoryHash::kByteSum, "\xFF\xFF"), 510u);  // bytes are unsigned
  EXPECT_EQ(DirectoryNameHash(DirectoryHash::kTimes31, "ab"), 97u * 31 + 98);
  // 0x1C1A4F7A0 without the 24-bit mask.
  EXPECT_EQ(DirectoryNameHash(DirectoryHash::kTimes31, std::string(6, '\xFF')), 0xA4F7A0u);
  EXPECT_EQ(DirectoryNameHash(DirectoryHash::kTimes31, ""), 0u);
}

TEST(NameDirectoryWriterTest, RefusesNamesItCannotStore) {
  struct Case {
    std::vector<DirectoryName> names;
    DirectoryOptions options;
    std::string error;
  };
  // The second name is given its length of 3, as a plain literal would end at the zero byte and
  // read as "a". In the last case two names fill both slots, so the third is the one refused.
  const Case cases[] = {
      {{{"", 1}}, {}, "name \"\" is empty or holds a zero byte"},
      {{{std::string("a\0b", 3), 1}}, {.form = DirectoryForm::kHeaderless}, "is empty or holds a zero byte"},
      {{{"a", 1}}, {.form = DirectoryForm::kHashed, .slot_count = 0}, "no free slot for \"a\" among 0 slots"},
      {{{"a", 1}, {"b", 2}, {"c", 3}}, {.form = DirectoryForm::kHashed, .slot_count = 2},
       "no free slot for \"c\" among 2 slots"},
  };
  for (const Case& c : cases) {
    BuiltDirectory built = BuildNameDirectory(c.names, c.options);
    // A substring is enough, so a case may list just the telling part of a message.
    EXPECT_NE(built.error.find(c.error), std::string::npos) << built.error;
    EXPECT_TRUE(built.bytes.empty());
  }
}

}  // namespace
}  // namespace korvend::tools
