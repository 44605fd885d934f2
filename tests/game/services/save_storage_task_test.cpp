// The save storage task's construction, start step and finish step: the
// first state chosen from the sign-in and the remembered device, and the
// result handed back once.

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

namespace korvend::services {
namespace {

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

TEST_F(SaveStorageTaskTest, TheStartStepChoosesTheFirstStateFromSignInAndTheRememberedDevice) {
  struct Case {
    const char* name;
    uint32_t mode;
    uint32_t signed_in_mask;
    bool device_present;
    uint32_t state;
    uint32_t message;
    uint32_t next_state;
    uint32_t device_id;
    uint8_t confirmed;
    uint32_t remembered_after;
  };
  const Case cases[] = {
      {"not signed in", kSaveStorageSave, 0, true, kSaveStateShowMessage, kSaveMessageNotSignedIn, kNoNextState, 1, 1,
       1},
      {"save on the remembered device", kSaveStorageSave, 1, true, kSaveStateEnumerate, kSaveMessageNone,
       kNoNextState, 1, 1, 1},
      {"save, the remembered device gone", kSaveStorageSave, 1, false, kSaveStateShowMessage,
       kSaveMessageDeviceGone, kSaveStateChooseDevice, 0, 1, 1},
      {"a load starts at the selector", kSaveStorageLoad, 1, true, kSaveStateChooseDevice, kSaveMessageNone,
       kNoNextState, 0, 0, 1},
      {"a device choice forgets the device", kSaveStorageChooseDevice, 1, true, kSaveStateChooseDevice,
       kSaveMessageNone, kNoNextState, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.device_present) RemoveTheDevice();
    core::gAppState->signed_in_mask = c.signed_in_mask;
    core::gSystemState->remembered_device[0] = xam::kHardDriveDevice;
    core::gSystemState->remembered_confirmed[0] = 1;
    SaveStorageTask& task = *gSaveStorageTask;
    task.mode = c.mode;
    task.device_data.device_id = 0xDEAD;
    task.succeeded = 1;
    ASSERT_EQ(BeginSaveStorageTask(gSaveStorageTask.address()), 1u);
    EXPECT_EQ(task.active, 1);
    EXPECT_EQ(uint32_t{task.state}, c.state);
    EXPECT_EQ(uint32_t{task.message_code}, c.message);
    EXPECT_EQ(uint32_t{task.next_state}, c.next_state);
    EXPECT_EQ(uint32_t{task.device_id}, c.device_id);
    EXPECT_EQ(task.confirmed, c.device_id != 0 || c.message == kSaveMessageDeviceGone ? c.confirmed : 0);
    EXPECT_EQ(uint32_t{core::gSystemState->remembered_device[0]}, c.remembered_after);
    EXPECT_EQ(uint32_t{task.device_data.device_id}, c.state == kSaveStateEnumerate ? xam::kHardDriveDevice : 0xDEADu)
        << "the device is asked only for a signed-in user with a remembered device, and filled only when present";
    EXPECT_EQ(task.succeeded, 0);
    EXPECT_EQ(uint32_t{task.minimum_time_flag}, c.mode);
    EXPECT_EQ(uint64_t{task.needed_bytes}, xam::XContentCalculateSize(kSettingsFileSize, 0));
    EXPECT_NE(uint32_t{task.found_contents}, 0u);
    EndSaveStorageTask(gSaveStorageTask.address());
    xam::SetUserContentFolder(root_ / "content");
  }
}

TEST_F(SaveStorageTaskTest, TheFinishStepHandsTheResultBackOnceAndRemembersTheDevice) {
  struct Case {
    uint32_t mode;
    uint32_t user;
    uint32_t remembered_device;
    uint8_t remembered_confirmed;
  };
  for (const Case& c : {Case{kSaveStorageSave, 1, 1, 1}, Case{kSaveStorageLoad, 1, 1, 1},
                        Case{kSaveStorageChooseDevice, 1, 1, 0}, Case{kSaveStorageSave, 4, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " user " << c.user);
    for (uint32_t user = 0; user < 4; ++user) {
      core::gSystemState->remembered_device[user] = 0;
      core::gSystemState->remembered_confirmed[user] = 0;
    }
    gRecordedEvents.clear();
    core::gAppState->signed_in_mask = 0xF;
    SaveStorageTask& task = *gSaveStorageTask;
    task.mode = c.mode;
    task.user = c.user;
    ASSERT_EQ(BeginSaveStorageTask(gSaveStorageTask.address()), 1u);
    task.device_id = xam::kHardDriveDevice;
    task.confirmed = 1;
    task.succeeded = 1;
    task.second_result = 1;
    task.completion_callback = RecordingListenerAddress();
    EXPECT_EQ(EndSaveStorageTask(gSaveStorageTask.address()), 1u);
    EXPECT_EQ(gRecordedEvents, (std::vector<RecordedEvent>{{1, 1}}));
    EXPECT_EQ(task.active, 0);
    EXPECT_EQ(uint32_t{task.found_contents}, 0u);
    uint32_t slot = c.user < 4 ? c.user : 0;
    EXPECT_EQ(uint32_t{core::gSystemState->remembered_device[slot]}, c.remembered_device);
    EXPECT_EQ(core::gSystemState->remembered_confirmed[slot], c.remembered_confirmed);
  }
}

// The state machine run by the service manager, frame by frame, with the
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

TEST_F(SaveStorageMachineTest, AFreshSaveCreatesThePackageUnderTheNoticeForAtLeastItsMinimumTime) {
  Save(0);
  for (int i = 0; i < 100 && gSaveStorageTask->state != kSaveStateFinish; ++i) Step();
  ASSERT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateFinish);
  EXPECT_TRUE(boxes_.empty()) << "a new package is made without asking";
  EXPECT_EQ(gSaveStorageTask->second_result, 1) << "a new package";
  EXPECT_EQ(std::filesystem::file_size(DataFile()), kPayloadSize + 16);
  const uint32_t opened = gSaveStorageTask->panel_opened_at;
  now_ = opened + kSaveNoticeMinimumMs - 1;
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(Busy()) << "the notice stays up";
  now_ = opened + kSaveNoticeMinimumMs;
  for (int i = 0; i < 40 && Busy(); ++i) Frame();
  EXPECT_FALSE(Busy());
  EXPECT_EQ(core::gSystemState->remembered_confirmed[0], 1);
}

// The data file goes out on the I/O thread: frames go on while it is held
// there, the old save (none here) stays until it is done, then it commits.
TEST_F(SaveStorageMachineTest, TheDataFileIsWrittenOnTheIoThreadWhileTheFramesGoOn) {
  xapi::HoldFileReads(true);
  Save(0);
  for (int i = 0; i < 100 && gSaveStorageTask->state != kSaveStateFinishWrite; ++i) Frame();
  ASSERT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateFinishWrite);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateFinishWrite) << "the frames poll the pending write";
  EXPECT_FALSE(std::filesystem::exists(DataFile())) << "nothing is committed before the write is done";
  xapi::HoldFileReads(false);
  for (int i = 0; i < 100 && gSaveStorageTask->state != kSaveStateFinish; ++i) Step();
  ASSERT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateFinish);
  EXPECT_EQ(gSaveStorageTask->succeeded, 1);
  EXPECT_EQ(std::filesystem::file_size(DataFile()), kPayloadSize + 16);
}

// After a load, the extra-content pass reads the data file of every
// downloaded package (the game data folder's dlc) through the extra-content
// callback; a package without one is skipped.
TEST_F(SaveStorageMachineTest, ALoadReadsTheExtraFileOfEveryDownloadedPackageAndSkipsThoseWithout) {
  Save(0);
  ASSERT_TRUE(test::FinishContentTask());
  const std::filesystem::path dlc = root_ / "data/dlc";
  const auto put = [&](const char* package, size_t size) {
    std::filesystem::create_directories(dlc / package / "files");
    if (size != 0) std::ofstream(dlc / package / "files/extra.dat", std::ios::binary) << std::string(size, 'x');
  };
  put("PackA", 10);
  put("PackB", 0);
  put("PackC", 20);
  kernel::SetGameFileResolver([data = root_ / "data"](std::string_view path, kernel::GamePathTarget target) {
    return kernel::ResolveGamePath(data, path, target);
  });
  gRecordedEvents.clear();
  Load(0);
  SetContentResultFilter(RecordingListenerAddress());  // a start clears it
  const bool idle = test::FinishContentTask();
  kernel::SetGameFileResolver({});
  ASSERT_TRUE(idle);
  ASSERT_EQ(gRecordedEvents.size(), 3u);
  EXPECT_EQ(gRecordedEvents[0].argument, 10u) << "PackA's extra file";
  EXPECT_EQ(gRecordedEvents[1].argument, 20u) << "PackC's; PackB has none";
  EXPECT_EQ(gRecordedEvents[2], (RecordedEvent{1, 1})) << "the completion, once: read, made by this user";
}

TEST_F(SaveStorageMachineTest, QuestionsAskTheirTextsWithTheirFocusAndTheAnswerDecides) {
  // The first save makes the package and confirms the device.
  Save(0);
  ASSERT_TRUE(RunUntilBoxOrIdle());
  now_ += kSaveNoticeMinimumMs;
  ASSERT_TRUE(RunUntilBoxOrIdle());
  ASSERT_FALSE(Busy());
  const uint64_t written = std::filesystem::last_write_time(DataFile()).time_since_epoch().count();

  Save(0);  // not an auto-save: asks before overwriting
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(1), "text 731 focus 1");
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy());
  EXPECT_EQ(std::filesystem::last_write_time(DataFile()).time_since_epoch().count(), written) << "declined";

  Save(1);  // an auto-save on the confirmed device: no question
  now_ += kSaveNoticeMinimumMs;
  ASSERT_TRUE(RunUntilBoxOrIdle());
  now_ += kSaveNoticeMinimumMs;
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy());
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SaveStorageMachineTest, ALoadWithoutSaveDataOffersToCreateItOrSaysSo) {
  Load(0);
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 735 focus 0");
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy()) << "the one device is not offered again";
  EXPECT_EQ(gRecordedEvents, (std::vector<RecordedEvent>{{0, 0}}));

  gRecordedEvents.clear();
  Load(1);
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 734 focus 0");
  for (int i = 0; i < 200 && Busy() && gSaveStorageTask->state != kSaveStateFinish; ++i) Step();
  EXPECT_EQ(gSaveStorageTask->minimum_time_flag, 0u) << "the created save keeps its notice up";
  EXPECT_TRUE(std::filesystem::exists(DataFile()));
  now_ += kSaveNoticeMinimumMs;
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy());
  EXPECT_EQ(gRecordedEvents, (std::vector<RecordedEvent>{{1, 1}})) << "called once: written, a new package";
}

TEST_F(SaveStorageMachineTest, WithoutADeviceTheQuestionLoopsUntilTheUserGivesUp) {
  RemoveTheDevice();
  Save(0);
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(1), "text 740 focus 1");
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(-1), "text 740 focus 1") << "a dismissed box chooses the device again";
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 740 focus 1");
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy());
  EXPECT_EQ(gSaveStorageTask->succeeded, 0);
}

TEST_F(SaveStorageMachineTest, ADeviceRemovedDuringTheListingGivesItsNoticeAndTheSelector) {
  core::gSystemState->remembered_device[0] = xam::kHardDriveDevice;
  Save(0);
  for (int i = 0; i < 10 && gSaveStorageTask->state != kSaveStateListing; ++i) Frame();
  ASSERT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateListing);
  RemoveTheDevice();
  *gLastDispatchResult = 4;  // the storage devices changed
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 742 focus 0");
  *gLastDispatchResult = 0;
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 740 focus 1") << "the selector found no device";
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy());
}

TEST_F(SaveStorageMachineTest, TheNoRoomNoticeNamesTheShortfallWhereItsTextHasTheMarker) {
  for (std::string_view prefix : {"short by %s KiB, ", "no room "}) {
    SCOPED_TRACE(std::string(prefix));
    UseTexts(prefix);
    std::filesystem::remove_all(root_ / "content");
    Save(0);
    for (int i = 0; i < 20 && gSaveStorageTask->state != kSaveStateWritePanel; ++i) Frame();
    ASSERT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateWritePanel);
    gSaveStorageTask->device_data.free_bytes = 1000;  // as the last device answer said
    gSaveStorageTask->needed_bytes = 1000 + 4 * 1024 + 1;
    ASSERT_TRUE(RunUntilBoxOrIdle());
    EXPECT_EQ(Answer(0), std::string(prefix.find("%s") != std::string_view::npos ? "short by 5 KiB, " : prefix) +
                             "746 focus 0");
    EXPECT_EQ(uint32_t{gSaveStorageTask->next_state}, kSaveStateChooseDevice);
    ASSERT_TRUE(RunUntilBoxOrIdle());
    EXPECT_FALSE(Busy()) << "the selector found room this time, and the save was written";
    EXPECT_TRUE(std::filesystem::exists(DataFile()));
  }
}

}  // namespace
}  // namespace korvend::services
