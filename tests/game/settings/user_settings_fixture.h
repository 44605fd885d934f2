#pragma once
// Users 0 and 1 signed in, 0 active and owning block A (loaded), content
// files in a folder of the test program's own.

#include "game/core/app_state.h"
#include "game/services/content_tasks.h"
#include "game/settings/settings_block.h"
#include "platform/xam/user_content.h"
#include "tests/game/settings/save_image_fixture.h"
#include "tests/support/log_recorder.h"
#include "tools/save_file_writer.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace korvend::settings {

class UserSettingsTest : public SaveImageTest {
 protected:
  void SetUp() override {
    SaveImageTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("korvend_user_settings_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    xam::SetUserContentFolder(folder_);
    ResetAllSettings();
    core::gAppState->signed_in_mask = 0b0011;
    *core::gActivePadIndex = 0;
    gSettingsState->owner_a = 0;
    ASSERT_TRUE(services::IsContentTaskIdle());
  }
  void TearDown() override {
    services::StepContentTasks();
    xam::SetUserContentFolder({});
    std::filesystem::remove_all(folder_);
  }

  static size_t Publishes(const test::LogRecorder& log) {
    size_t count = 0;
    for (const std::string& text : log.Texts("io", spdlog::level::info)) {
      count += text.find("award bits") == 0 ? 1 : 0;
    }
    return count;
  }

  void WriteFile(uint32_t user, const tools::SaveBytes& bytes) {
    ASSERT_TRUE(xam::WriteUserContent(user, bytes));
  }

  std::filesystem::path folder_;
};

}  // namespace korvend::settings
