/*
 * Gives the settings load and save tests real files to work on, kept apart from any other content.
 * SetUp prepares the folder, the content task and the sign-ins; a test then starts a load or save
 * and runs it to its end. WriteFile and ReadSave reach the files directly, so a test can plant or
 * inspect a save without the code under test.
 */
#pragma once
// Users 0 and 1 signed in, 0 active and owning block A (loaded), content
// files in a folder of the test program's own.

#include "game/core/app_state.h"
#include "game/services/save/save_storage_start.h"
#include "game/settings/settings_block.h"
#include "platform/xam/user.h"
#include "platform/xam/user_content.h"
#include "tests/game/settings/save_image_fixture.h"
#include "tests/support/content_task_frames.h"
#include "tests/support/log_recorder.h"
#include "tools/save_file_writer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace korvend::settings {

class UserSettingsTest : public SaveImageTest {
 protected:
  void SetUp() override {
    SaveImageTest::SetUp();
    // The process id keeps test programs running at the same time apart; the removal below clears
    // what an earlier process with the same id left.
    folder_ = std::filesystem::temp_directory_path() / ("korvend_user_settings_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    xam::SetUserContentFolder(folder_);
    test::PrepareContentTask();
    ResetAllSettings();
    core::gAppState->signed_in_mask = 0b0011;
    xam::SetSigninState(0, xam::kSignedInLocally);
    xam::SetSigninState(1, xam::kSignedInLocally);
    *core::gActivePadIndex = 0;
    // Has to follow ResetAllSettings, which sets both owners to kNoUser.
    gSettingsState->owner_a = 0;
    ASSERT_TRUE(services::IsContentTaskIdle());
  }
  void TearDown() override {
    // Runs first, so that no pending task touches the folder once it is reset and deleted.
    korvend::test::FinishContentTask();
    xam::RestoreDefaultSignins();
    xam::SetUserContentFolder({});
    std::filesystem::remove_all(folder_);
  }

  static size_t Publishes(const test::LogRecorder& log) {
    size_t count = 0;
    // A match at position 0 counts, so the text has to start the message.
    for (const std::string& text : log.Texts("io", spdlog::level::info)) {
      count += text.find("award bits") == 0 ? 1 : 0;
    }
    return count;
  }

  static std::filesystem::path SavePath(uint32_t user) { return korvend::test::SavedContentPath(user); }
  // The user's package with `bytes` as its data file, created by the user.
  void WriteFile(uint32_t user, const tools::SaveBytes& bytes) {
    std::filesystem::create_directories(SavePath(user).parent_path());
    std::ofstream(SavePath(user).parent_path().parent_path() / "creator") << xam::SignedInXuid(user).value_or(0);
    std::ofstream(SavePath(user), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
  }
  static std::optional<tools::SaveBytes> ReadSave(uint32_t user) { return korvend::test::ReadSavedContent(user); }

  std::filesystem::path folder_;
};

}  // namespace korvend::settings
