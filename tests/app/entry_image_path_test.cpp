/*
 * Checks how an entry path is turned into a relative one, how the image file is then found on
 * disk, and how positional arguments are paired with option names. The lookup tests work on real
 * files in a folder named after the running test, so they do not see each other's files.
 */
#include "app/entry_image_path.h"
#include "app/host_entry.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vela {
namespace {

// A prefix goes only together with its backslash, so "game:\" alone leaves an empty path while
// "d:" stays whole.
TEST(EntryRelativePath, DropsKnownPrefixesAndTurnsBackslashes) {
  struct Case {
    const char* entry;
    const char* relative;
  } cases[] = {
      {"game:\\default.xex", "default.xex"},
      {"d:\\Sub\\default.xex", "Sub/default.xex"},
      {"GAME:\\default.xex", "GAME:/default.xex"},  // prefixes match with exact case only
      {"media\\title.xex", "media/title.xex"},
      {"game:\\", ""},
      {"d:", "d:"},  // too short for either prefix
  };
  for (const Case& c : cases) EXPECT_EQ(EntryRelativePath(c.entry), c.relative) << c.entry;
}

// The folder is also removed before each test, so files left by an interrupted run cannot satisfy
// a lookup.
struct EntryImageFixture : testing::Test {
  std::filesystem::path root = std::filesystem::path(testing::TempDir()) /
                               ("entry_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sub");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
};

TEST_F(EntryImageFixture, ExactPathWins) {
  Touch(root / "default.xex");
  EXPECT_EQ(FindEntryImage(root / "default.xex"), root / "default.xex");
}

TEST_F(EntryImageFixture, LastComponentMatchesWithoutRegardToCase) {
  Touch(root / "DEFAULT.XEX");
  EXPECT_EQ(FindEntryImage(root / "default.xex"), root / "DEFAULT.XEX");
}

// A folder must not pass for the image even when its name matches apart from case. The second
// lookup has the right file name under a wrongly cased parent, so it needs a file system that
// tells case apart.
TEST_F(EntryImageFixture, DirectoriesDoNotMatchAndParentCaseIsNotCorrected) {
  std::filesystem::create_directories(root / "Default.xex");
  EXPECT_TRUE(FindEntryImage(root / "default.xex").empty());
  Touch(root / "sub" / "default.xex");
  EXPECT_TRUE(FindEntryImage(root / "Sub" / "default.xex").empty());
}

}  // namespace
}  // namespace vela

namespace korvend {
namespace {

// Names without an argument stay out of the map, but an empty argument still uses up a name and is
// stored as an empty value.
TEST(MapPositionalOptions, MapsInOrderAndDropsExtraArguments) {
  using Map = std::map<std::string, std::string>;
  EXPECT_EQ(MapPositionalOptions({}, {}), Map{});
  EXPECT_EQ(MapPositionalOptions({}, {"a"}), Map{});
  EXPECT_EQ(MapPositionalOptions({"x", "y"}, {"a", "b", "c"}), (Map{{"x", "a"}, {"y", "b"}}));
  EXPECT_EQ(MapPositionalOptions({"x", "y"}, {""}), (Map{{"x", ""}}));
}

}  // namespace
}  // namespace korvend
