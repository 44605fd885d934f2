#include "platform/runtime/filesystem.h"

#include "tests/platform/runtime/cvar/scoped_env.h"
#include "tests/platform/runtime/cvar/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vela {
namespace {

using testing_support::ScopedEnv;

TEST(Utf8EqualCaseTest, FoldsLatinGreekAndCyrillicLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"DEFAULT.XEX", "default.xex", true},
      {"ÄÖ", "äö", true},
      {"Ω", "ω", true},
      {"ΣΟΦΟΣ", "σοφος", true},  // final sigma folds with sigma
      {"ЖЁЛТЫЙ", "жёлтый", true},
      {"ŁÓDŹ", "łódź", true},
      {"Ÿ", "ÿ", true},
      {"µ", "μ", true},  // micro sign and Greek mu
      {"×", "÷", false},  // not a letter pair, though 0x20 apart
      {"I", "ı", false},  // dotless i has no simple folding
      {"ß", "ss", false},
      {"abc", "abcd", false},
      {"ä", "a", false},
      {"", "", true},
      // Invalid UTF-8 compares byte for byte.
      {"\xff" "A", "\xff" "A", true},
      {"\xff" "A", "\xff" "a", false},
      {"\xc3" "A", "\xc3" "a", false},
      {"\xc0\xaf", "/", false},  // overlong form of '/'
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.a) + " vs " + test.b);
    EXPECT_EQ(string::utf8_equal_case(test.a, test.b), test.equal);
    EXPECT_EQ(string::utf8_equal_case(test.b, test.a), test.equal);
  }
}

TEST(UserFolderTest, HonoursAnAbsoluteXdgDataHome) {
  ScopedEnv home("HOME", "/home/tester");
  const std::pair<std::optional<std::string>, std::filesystem::path> cases[] = {
      {"/srv/xdg data", "/srv/xdg data"},
      {"relative/data", "/home/tester/.local/share"},
      {"", "/home/tester/.local/share"},
      {std::nullopt, "/home/tester/.local/share"},
  };
  for (const auto& [xdg, expected] : cases) {
    SCOPED_TRACE(xdg.value_or("<unset>"));
    ScopedEnv data_home("XDG_DATA_HOME", xdg);
    EXPECT_EQ(filesystem::GetUserFolder(), expected);
  }
}

TEST(ExecutableFolderTest, HoldsTheRunningProgram) {
  EXPECT_TRUE(std::filesystem::is_regular_file(filesystem::GetExecutableFolder() / "platform_runtime_config_tests"));
}

TEST(Utf8PathTest, RoundTripsNonAsciiNames) {
  const std::string text = "Spiel/Ünïcode файл.toml";
  std::filesystem::path path = utf8_to_path(text);
  EXPECT_EQ(path.filename(), utf8_to_path("Ünïcode файл.toml"));
  EXPECT_EQ(path_to_utf8(path), text);
}

// A folder by the name a scratch folder takes, left by a killed process that
// had this one's id, holds nothing once the scratch folder is made.
TEST(ScratchDirTest, StartsEmptyOverAFolderLeftUnderItsName) {
  std::filesystem::path taken;
  { taken = testing_support::ScratchDir().path(); }
  const std::string name = taken.filename().string();
  const size_t counter_at = name.rfind('_') + 1;
  const std::filesystem::path next =
      taken.parent_path() / (name.substr(0, counter_at) + std::to_string(std::stoi(name.substr(counter_at)) + 1));
  std::filesystem::create_directories(next / "content");
  std::ofstream(next / "content" / "game.sav") << "left behind";
  const testing_support::ScratchDir scratch;
  ASSERT_EQ(scratch.path(), next);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace vela
