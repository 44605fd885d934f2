#pragma once
// Running the shell in-process, headless: SDL's offscreen video driver, the
// dummy audio driver, a temporary folder per test, a record of every log
// line, and every flag at its default before and after the test (the process
// starts the shell once per test, not once in its life).

#include "app/vela_app.h"
#include "generated/default/title_image.h"
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/ui/sdl_app_context.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvend::test {

struct ShellFixture : testing::Test {
  std::filesystem::path temp;
  LogRecorder log;

  void SetUp() override {
    vela::cvar::ResetFlags();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps two suites run at once (two build folders on one
    // machine) out of each other's folders.
    temp = std::filesystem::path(testing::TempDir()) /
           ("shell_" + std::to_string(getpid()) + "_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    // The program keeps its compiled shaders under the user's cache folder:
    // here the test's own.
    setenv("XDG_CACHE_HOME", (temp / "cache").c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(temp);
    vela::cvar::ResetFlags();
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
