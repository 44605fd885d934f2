// The save storage task's construction, start step and finish step: the
// first state chosen from the sign-in and the remembered device, and the
// result handed back once.

#include "game/services/save/save_storage_task.h"

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/xam/user_content.h"
#include "tests/game/core/system_state_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

TEST_F(SaveStorageTaskTest, ARunThatCannotStoreYetEndsAsAFailureThroughTheServiceManager) {
  SaveStorageTask& task = *gSaveStorageTask;
  task.completion_callback = RecordingListenerAddress();
  GuestStackScratch name(16);
  WriteGuestString(name.address(), "save", 16);
  ASSERT_TRUE(core::StartChildService(gSaveStorageTask.address(), 0, name.address()));
  for (int i = 0; i < 8 && core::IsServiceBusy(gSaveStorageTask.address()); ++i) Frame();
  EXPECT_FALSE(core::IsServiceBusy(gSaveStorageTask.address()));
  EXPECT_EQ(gRecordedEvents, (std::vector<RecordedEvent>{{0, 0}})) << "called once, with the failure";
  EXPECT_EQ(task.active, 0);
}

}  // namespace
}  // namespace korvend::services
