#pragma once
// A cache device folder of the test's own in the temporary folder,
// registered as "cache:\" the way the runtime registers its folder;
// unregistered and removed at the end.

#include "platform/kernel/cache_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvend::test {

class CacheDeviceFolder {
 public:
  CacheDeviceFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("korvend_cache_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(root_);
    kernel::SetCacheDeviceFolder(root_);
  }
  ~CacheDeviceFolder() {
    kernel::SetCacheDeviceFolder({});
    std::filesystem::remove_all(root_);
  }
  CacheDeviceFolder(const CacheDeviceFolder&) = delete;
  CacheDeviceFolder& operator=(const CacheDeviceFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // The bytes of a file of the folder; empty when there is none.
  std::string Read(const std::string& relative_path) const {
    std::ifstream in(root_ / relative_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path root_;
};

}  // namespace korvend::test
