/*
 * Checks how ResolveGamePath turns a guest path into a file under the game data folder. Names
 * match without regard to case, and both slashes and the game: and d: prefixes are accepted. A
 * path that leaves the folder, by dots, drive or symbolic link, gives an empty path, an error and
 * a warning. The fixture builds real files, a second folder beside the root, and links leading to
 * both.
 */
#include "platform/kernel/game_path.h"

#include "tests/support/game_data_folder.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace korvend::kernel {
namespace {

class GamePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("Data/Stage01.bin", "stage");
    folder_.Write("top.bin", "top");
    // The name begins with the root's full name, so a check that only compared leading characters
    // would take this folder for part of the root.
    outside_ = folder_.root().parent_path() / (folder_.root().filename().string() + "_outside");
    std::filesystem::create_directories(outside_);
    // The file exists, so a refusal cannot be mistaken for a missing file.
    std::ofstream(outside_ / "secret.bin") << "secret";
    std::filesystem::create_symlink(outside_ / "secret.bin", folder_.root() / "link_out.bin");
    std::filesystem::create_directory_symlink(outside_, folder_.root() / "dir_out");
    std::filesystem::create_symlink(folder_.root() / "top.bin", folder_.root() / "link_in.bin");
  }
  // The folder lies beside the root and not in it, so it is removed here.
  void TearDown() override { std::filesystem::remove_all(outside_); }

  test::GameDataFolder folder_;
  std::filesystem::path outside_;
};

TEST_F(GamePathTest, FindsFilesStepByStepIgnoringCase) {
  struct Case {
    const char* guest_path;
    const char* found;  // relative to the root
  };
  const Case cases[] = {
      {"game:\\Data\\Stage01.bin", "Data/Stage01.bin"},
      {"GAME:\\data\\STAGE01.BIN", "Data/Stage01.bin"},
      {"d:\\data/stage01.bin", "Data/Stage01.bin"},
      {"Data\\\\.\\Stage01.bin", "Data/Stage01.bin"},
      {"top.bin", "top.bin"},
      {"link_in.bin", "top.bin"},
  };
  // Results are compared with the root's canonical path, since the folder itself may be reached
  // through a link. link_in.bin likewise comes back as its target, top.bin.
  std::filesystem::path root = std::filesystem::canonical(folder_.root());
  for (const Case& c : cases) {
    vela::system::GuestFileLookup lookup = ResolveGamePath(folder_.root(), c.guest_path);
    EXPECT_EQ(lookup.path, root / c.found) << c.guest_path << ": " << lookup.error;
  }
}

TEST_F(GamePathTest, PathsLeavingTheFolderAreRefusedAndLogged) {
  std::string outside_name = outside_.filename().string();
  // The links are refused for where they lead, although their own names lie in the folder. The
  // last path is built with its length, 9, to keep the zero byte and the x after it: without the
  // length it would be plain top.bin, which exists.
  const std::string cases[] = {
      "..\\" + outside_name + "\\secret.bin",
      "Data\\..\\..\\" + outside_name + "\\secret.bin",
      "game:\\..\\" + outside_name + "\\secret.bin",
      (outside_ / "secret.bin").string(),
      "\\top.bin",
      "c:\\top.bin",
      "cache:\\top.bin",
      "link_out.bin",
      "dir_out\\secret.bin",
      std::string("top.bin\0x", 9),
  };
  for (const std::string& guest_path : cases) {
    // A new recorder for each path, so the one warning counted is its own.
    test::LogRecorder log;
    vela::system::GuestFileLookup lookup = ResolveGamePath(folder_.root(), guest_path);
    EXPECT_TRUE(lookup.path.empty()) << guest_path << " found " << lookup.path;
    EXPECT_NE(lookup.error.find("leaves the game data folder"), std::string::npos) << guest_path << ": " << lookup.error;
    EXPECT_EQ(log.Texts("io", spdlog::level::warn).size(), 1u) << guest_path;
  }
}

TEST_F(GamePathTest, MissingFilesAndFoldersAreNotFound) {
  for (const char* guest_path : {"", "game:\\", "none.bin", "Data", "Data\\none.bin", "none\\Stage01.bin"}) {
    vela::system::GuestFileLookup lookup = ResolveGamePath(folder_.root(), guest_path);
    EXPECT_TRUE(lookup.path.empty()) << guest_path;
    EXPECT_FALSE(lookup.error.empty()) << guest_path;
  }
}

}  // namespace
}  // namespace korvend::kernel
