#pragma once
// The save storage task's test fixtures: the task built over a content
// folder of the test's own, and its state machine run frame by frame with the
// boxes held until the test answers them and the task's clock scripted.

#include "game/services/save/save_storage_task.h"

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/localized_text.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/services/platform_services.h"
#include "game/services/save/save_storage_machine.h"
#include "game/services/save/save_storage_start.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "platform/xam/message_box.h"
#include "platform/xam/notify.h"
#include "platform/xam/user_content.h"
#include "platform/xapi/file_io_thread.h"
#include "tests/game/core/system_state_test_support.h"
#include "tests/support/content_task_frames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace korvend::services::testing_support {

using core::testing_support::gRecordedEvents;
using core::testing_support::RecordedEvent;
using core::testing_support::RecordingListenerAddress;

constexpr uint32_t kSettingsFileSize = 16868 + 16;

class SaveStorageTaskTest : public core::testing_support::SystemStateTest {
 protected:
  void SetUp() override {
    SystemStateTest::SetUp();
    std::filesystem::remove_all(root_);
    xam::SetUserContentFolder(root_ / "content");
    ConstructSaveStorageTask();
    core::gAppState->signed_in_mask = 1;
    SaveStorageTask& task = *gSaveStorageTask;
    task.user = 0;
    task.mode = kSaveStorageSave;
    task.file_size = kSettingsFileSize;
    task.completion_callback = 0;
  }
  void TearDown() override {
    DestroySaveStorageTask();
    // A run the test stopped midway leaves nothing in the global task: an
    // active task holds back other tests' invites, and a loop waiting for
    // the finish state would end before its first frame.
    gSaveStorageTask->active = 0;
    gSaveStorageTask->state = 0;
    xam::SetUserContentFolder({});
    std::filesystem::remove_all(root_);
    SystemStateTest::TearDown();
  }

  // A file where the content folder should be: the hard drive is gone.
  void RemoveTheDevice() {
    std::filesystem::create_directories(root_);
    std::ofstream(root_ / "gone") << "x";
    xam::SetUserContentFolder(root_ / "gone");
  }

  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("korvend_save_task_" + std::to_string(getpid()));
};

// boxes held until the test answers them and the task's clock scripted.
class SaveStorageMachineTest : public SaveStorageTaskTest {
 protected:
  void SetUp() override {
    SaveStorageTaskTest::SetUp();
    UseTexts("text ");
    // The selector's "system screen gone" comes through the listener.
    core::gAppState->notification_listener = xam::XNotifyCreateListener(xam::kNotifyAreaSystem);
    payload_ = core::OperatorNew(kPayloadSize);
    for (uint32_t i = 0; i < kPayloadSize; ++i) GuestRecord<uint8_t>(payload_)[i] = static_cast<uint8_t>(i * 7);
    now_ = 1000;
    SetSaveStorageTickSource(&Now);
    xam::SetMessageBoxHost([this](const xam::MessageBoxView& view) { boxes_.push_back(view); });
  }
  void TearDown() override {
    xam::SetMessageBoxHost(nullptr);
    SetSaveStorageTickSource(nullptr);
    *core::gTextTable = 0;
    SaveStorageTaskTest::TearDown();
  }
  // Texts "<prefix><id>" for every id.
  // One frame; a data file's transfer it started is waited for.
  static void Step() {
    Frame();
    test::AwaitContentTransfer();
  }
  void UseTexts(std::string_view prefix) {
    std::vector<uint8_t> file = core::testing_support::BuildTextFile(core::kTextEntryCount, prefix);
    uint32_t table = core::testing_support::PlaceAtRegionEnd(file);
    ASSERT_EQ(core::RelocateTextFile(table, static_cast<uint32_t>(file.size())), "");
    *core::gTextTable = table;
  }
  static uint32_t Now() { return now_; }

  // Frames until a box is open or the task is idle; false when neither came.
  bool RunUntilBoxOrIdle() {
    for (int i = 0; i < 400; ++i) {
      if (xam::IsMessageBoxOpen() || !core::IsServiceBusy(gSaveStorageTask.address())) return true;
      Step();
      now_ += 16;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  // The last box's text and focus, answered with `button` (-1: dismissed).
  std::string Answer(int button) {
    EXPECT_TRUE(xam::IsMessageBoxOpen());
    if (boxes_.empty()) return "";
    const std::string text = boxes_.back().text + " focus " + std::to_string(boxes_.back().focus_button);
    if (button < 0) {
      xam::DismissMessageBox();
    } else {
      xam::AnswerMessageBox(static_cast<uint32_t>(button));
    }
    return text;
  }
  void Save(uint8_t auto_save) {
    ASSERT_EQ(StartUserContentSave(0, payload_, kPayloadSize, auto_save), 1u);
  }
  void Load(uint8_t create_offer) {
    ASSERT_EQ(StartUserContentLoad(0, payload_, kPayloadSize, RecordingListenerAddress(), create_offer, 0), 1u);
    gSaveStorageTask->data_callback = 0;  // every file accepted: the framing has its own tests
  }
  bool Busy() { return core::IsServiceBusy(gSaveStorageTask.address()); }
  std::filesystem::path DataFile() { return root_ / "content/user0/00000001/KORVENDSAVE/files/game.sav"; }

  static constexpr uint32_t kPayloadSize = 64;
  static inline uint32_t now_ = 0;
  uint32_t payload_ = 0;
  std::vector<xam::MessageBoxView> boxes_;
};

}  // namespace korvend::services::testing_support
