#pragma once
// Running the shell in-process, headless: SDL's offscreen video driver, the
// dummy audio driver, a temporary folder per test and a sink that records
// every log line.

#include "app/vela_app.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/ui/sdl_app_context.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace korvend::test {

class RecordingSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Lines() {
    std::lock_guard guard(mutex_);
    return lines_;
  }
  bool Contains(const std::string& text) {
    for (const std::string& line : Lines()) {
      if (line == text) return true;
    }
    return false;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    lines_.emplace_back(message.payload.data(), message.payload.size());
  }
  void flush_() override {}

 private:
  std::vector<std::string> lines_;
};

struct ShellFixture : testing::Test {
  std::filesystem::path temp;
  std::shared_ptr<RecordingSink> log = std::make_shared<RecordingSink>();

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    temp = std::filesystem::path(testing::TempDir()) /
           ("shell_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    vela::AddSink(log);
  }
  void TearDown() override {
    vela::RemoveSink(log);
    std::filesystem::remove_all(temp);
  }
};

// A VelaApp whose configuration file and log file live in the test's folder.
class TestApp : public vela::VelaApp {
 public:
  TestApp(vela::ui::WindowedAppContext* context, std::filesystem::path folder)
      : vela::VelaApp(context, "korvend", korvend::TitleImageInfo(), ""), folder_(std::move(folder)) {}
  void AdjustPaths(vela::PathConfig& p) override { p.config_path = folder_ / "korvend.toml"; }
  void AdjustEntryPath(std::string& entry) override {
    if (!entry_override.empty()) entry = entry_override;
  }
  std::string entry_override;

 private:
  std::filesystem::path folder_;
};

}  // namespace korvend::test
