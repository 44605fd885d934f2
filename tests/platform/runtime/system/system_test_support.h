#pragma once
// Helpers of the runtime system tests: a set-up runtime and written images
// (scratch folders come from ScratchDir).

#include "platform/runtime/system/initialize_kernel.h"
#include "platform/runtime/system/runtime.h"
#include "tests/platform/runtime/cvar/scratch_dir.h"
#include "tools/title_image_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace vela::testing_support {

// A runtime on `game_data_root`, set up with the kernel initialiser alone.
inline std::unique_ptr<Runtime> MakeSetUpRuntime(const std::filesystem::path& game_data_root) {
  auto runtime = std::make_unique<Runtime>(game_data_root, "", "", "", "");
  RuntimeConfig config;
  config.kernel_initializer = kernel::InitializeKernel;
  EXPECT_EQ(runtime->Setup(PPCImageInfo{}, std::move(config)), kStatusSuccess);
  return runtime;
}

// Writes an image to `path`, creating its folder.
inline void WriteImage(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(korvend::tools::WriteTitleImage(path, bytes), "");
}

}  // namespace vela::testing_support
