/*
 * Checks how a guest path becomes a relative host path and how a file is found when its name
 * differs in case. The first part is plain string work over a table; the second runs on a real
 * folder that the fixture empties before each test and removes after it.
 */
#include "platform/runtime/system/guest_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vela::system {
namespace {

TEST(GuestRelativePath, DropsKnownPrefixesAndTurnsBackslashes) {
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
  for (const Case& c : cases) EXPECT_EQ(GuestRelativePath(c.entry), c.relative) << c.entry;
}

struct NameCaseFixture : testing::Test {
  // The running test's name is part of the path, so the tests of this fixture do not share a
  // folder.
  std::filesystem::path root = std::filesystem::path(testing::TempDir()) /
                               ("entry_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sub");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
};

TEST_F(NameCaseFixture, ExactPathWins) {
  Touch(root / "default.xex");
  EXPECT_EQ(FindFileIgnoringNameCase(root / "default.xex"), root / "default.xex");
}

TEST_F(NameCaseFixture, LastComponentMatchesWithoutRegardToCase) {
  Touch(root / "DEFAULT.XEX");
  EXPECT_EQ(FindFileIgnoringNameCase(root / "default.xex"), root / "DEFAULT.XEX");
}

TEST_F(NameCaseFixture, DirectoriesDoNotMatchAndParentCaseIsNotCorrected) {
  // A folder whose name matches is passed over, and the result is an empty path. The second half
  // asks for \"Sub\" where \"sub\" exists, which needs a case-sensitive file system to fail.
  std::filesystem::create_directories(root / "Default.xex");
  EXPECT_TRUE(FindFileIgnoringNameCase(root / "default.xex").empty());
  Touch(root / "sub" / "default.xex");
  EXPECT_TRUE(FindFileIgnoringNameCase(root / "Sub" / "default.xex").empty());
}

}  // namespace
}  // namespace vela::system

