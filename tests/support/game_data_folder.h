#pragma once
// A game data folder of the test's own in the temporary folder, registered
// for the console's file calls the way the runtime registers its folder;
// unregistered and removed at the end.

#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::test {

class GameDataFolder {
 public:
  // The process id keeps runs from several build trees out of each other's way.
  GameDataFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("korvend_files_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    kernel::SetGameFileResolver(
        [root = root_](std::string_view guest_path, kernel::GamePathTarget target) {
          return kernel::ResolveGamePath(root, guest_path, target);
        });
  }
  ~GameDataFolder() {
    kernel::SetGameFileResolver({});
    std::filesystem::remove_all(root_);
  }
  GameDataFolder(const GameDataFolder&) = delete;
  GameDataFolder& operator=(const GameDataFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  std::filesystem::path Write(const std::string& relative_path, std::string_view bytes) const {
    std::filesystem::path file = root_ / relative_path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  std::filesystem::path Write(const std::string& relative_path, const std::vector<uint8_t>& bytes) const {
    return Write(relative_path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

 private:
  std::filesystem::path root_;
};

}  // namespace korvend::test
