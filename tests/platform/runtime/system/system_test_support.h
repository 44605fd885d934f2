#pragma once
// Helpers of the runtime system tests: a log sink that keeps every line, and
// a scratch folder removed after each test.

#include "platform/runtime/logging.h"
#include "platform/runtime/system/initialize_kernel.h"
#include "platform/runtime/system/runtime.h"
#include "tools/title_image_writer.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vela::testing_support {

struct LogLine {
  std::string category;
  spdlog::level::level_enum level;
  std::string text;
};

class RecordingSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LogLine> Lines() {
    std::lock_guard guard(mutex_);
    return lines_;
  }

  // The lines of a category at a level.
  std::vector<std::string> Texts(const std::string& category, spdlog::level::level_enum level) {
    std::vector<std::string> texts;
    for (const LogLine& line : Lines()) {
      if (line.category == category && line.level == level) texts.push_back(line.text);
    }
    return texts;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines_.push_back({std::string(msg.logger_name.data(), msg.logger_name.size()), msg.level,
                      std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}

 private:
  std::vector<LogLine> lines_;
};

// Adds a recording sink for the life of the test.
class LogCapture {
 public:
  LogCapture() { AddSink(sink_); }
  ~LogCapture() { RemoveSink(sink_); }
  RecordingSink& sink() { return *sink_; }

 private:
  std::shared_ptr<RecordingSink> sink_ = std::make_shared<RecordingSink>();
};

class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("korvend-system-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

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
