// The save storage task's construction, start step and finish step: the
// first state chosen from the sign-in and the remembered device, and the
// result handed back once.

#include "tests/game/services/save_storage_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::services {
namespace {

using core::testing_support::gRecordedEvents;
using core::testing_support::RecordedEvent;
using core::testing_support::RecordingListenerAddress;
using testing_support::SaveStorageMachineTest;
using testing_support::SaveStorageTaskTest;
using testing_support::kSettingsFileSize;

// Each row sets the sign-in, the mode and whether the hard drive is there, then runs the start
// step alone, so the chosen state is seen before any frame acts on it. The two signed-in saves
// differ only in the device: present, the task goes on to enumerate with device 1; gone, it shows
// the notice with device 0 and the selector as the next state. The load passes over the remembered
// device but leaves it stored, while a device choice clears it.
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
    // Set again for each row, because a device choice clears the remembered device and the finish
    // step can write both fields.
    core::gSystemState->remembered_device[0] = xam::kHardDriveDevice;
    core::gSystemState->remembered_confirmed[0] = 1;
    SaveStorageTask& task = *gSaveStorageTask;
    task.mode = c.mode;
    // A marker value: it survives unless the start step fills the device data, which only the row
    // that goes on to enumerate expects.
    task.device_data.device_id = 0xDEAD;
    // A success left from an earlier run, which the start step has to clear.
    task.succeeded = 1;
    ASSERT_EQ(BeginSaveStorageTask(gSaveStorageTask.address()), 1u);
    EXPECT_EQ(task.active, 1);
    EXPECT_EQ(uint32_t{task.state}, c.state);
    EXPECT_EQ(uint32_t{task.message_code}, c.message);
    EXPECT_EQ(uint32_t{task.next_state}, c.next_state);
    EXPECT_EQ(uint32_t{task.device_id}, c.device_id);
    // The condition groups as (device or device-gone message) ? confirmed : 0. The device-gone row
    // has device 0 and still expects its 1, since the message keeps the flag; the load row has
    // neither and expects 0.
    EXPECT_EQ(task.confirmed, c.device_id != 0 || c.message == kSaveMessageDeviceGone ? c.confirmed : 0);
    EXPECT_EQ(uint32_t{core::gSystemState->remembered_device[0]}, c.remembered_after);
    EXPECT_EQ(uint32_t{task.device_data.device_id}, c.state == kSaveStateEnumerate ? xam::kHardDriveDevice : 0xDEADu)
        << "the device is asked only for a signed-in user with a remembered device, and filled only when present";
    EXPECT_EQ(task.succeeded, 0);
    EXPECT_EQ(uint32_t{task.minimum_time_flag}, c.mode);
    EXPECT_EQ(uint64_t{task.needed_bytes}, xam::XContentCalculateSize(kSettingsFileSize, 0));
    EXPECT_NE(uint32_t{task.found_contents}, 0u);
    // Pairs each start with its finish, which ends the active run and sets found_contents back to
    // 0 before the next row starts.
    EndSaveStorageTask(gSaveStorageTask.address());
    // Undoes RemoveTheDevice; the next row would otherwise find a plain file where its content
    // folder should be.
    xam::SetUserContentFolder(root_ / "content");
  }
}

// Runs the start and finish steps with no frame between them and writes the outcome into the task
// by hand, so that only the finish step's work is measured. One call must reach the callback, and
// what is remembered depends on the mode and the user.
TEST_F(SaveStorageTaskTest, TheFinishStepHandsTheResultBackOnceAndRemembersTheDevice) {
  struct Case {
    uint32_t mode;
    uint32_t user;
    uint32_t remembered_device;
    uint8_t remembered_confirmed;
  };
  // A save and a load remember the device and its confirmation. A device choice remembers the
  // device but leaves it unconfirmed, although the task's own flag is 1. User 4 lies outside the
  // slots 0 to 3, so nothing is remembered for it.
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
    // Written after the start step, which chooses the device and clears the success flag itself
    // and would overwrite earlier values.
    task.device_id = xam::kHardDriveDevice;
    task.confirmed = 1;
    task.succeeded = 1;
    task.second_result = 1;
    task.completion_callback = RecordingListenerAddress();
    EXPECT_EQ(EndSaveStorageTask(gSaveStorageTask.address()), 1u);
    // The event carries succeeded and second_result, in one call.
    EXPECT_EQ(gRecordedEvents, (std::vector<RecordedEvent>{{1, 1}}));
    EXPECT_EQ(task.active, 0);
    EXPECT_EQ(uint32_t{task.found_contents}, 0u);
    // User 4 has no slot to read, so slot 0 is checked instead, to show that the result did not
    // land there.
    uint32_t slot = c.user < 4 ? c.user : 0;
    EXPECT_EQ(uint32_t{core::gSystemState->remembered_device[slot]}, c.remembered_device);
    EXPECT_EQ(core::gSystemState->remembered_confirmed[slot], c.remembered_confirmed);
  }
}

// The state machine run by the service manager, frame by frame, with the

TEST_F(SaveStorageMachineTest, AFreshSaveCreatesThePackageUnderTheNoticeForAtLeastItsMinimumTime) {
  // Step leaves the scripted clock alone, so the machine reaches the finish state with no time
  // gone by and has to wait there for the notice.
  Save(0);
  for (int i = 0; i < 100 && gSaveStorageTask->state != kSaveStateFinish; ++i) Step();
  ASSERT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateFinish);
  EXPECT_TRUE(boxes_.empty()) << "a new package is made without asking";
  EXPECT_EQ(gSaveStorageTask->second_result, 1) << "a new package";
  // 64 payload bytes and 16 more for the framing: 80 bytes.
  EXPECT_EQ(std::filesystem::file_size(DataFile()), kPayloadSize + 16);
  const uint32_t opened = gSaveStorageTask->panel_opened_at;
  // One millisecond short of the minimum. Frame does not move the clock either, so twenty frames
  // change nothing; only the next assignment to now_ lets the task end.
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
  // The hold has to be in place before the save starts. Until it is lifted the test uses Frame,
  // because Step would wait for the very transfer that is being held.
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
  // Makes the save package first, so that the load has one to read and goes on to the
  // extra-content pass.
  Save(0);
  ASSERT_TRUE(test::FinishContentTask());
  const std::filesystem::path dlc = root_ / "data/dlc";
  // Size 0 makes the package's folders without the data file, which is the case to be skipped.
  const auto put = [&](const char* package, size_t size) {
    std::filesystem::create_directories(dlc / package / "files");
    if (size != 0) std::ofstream(dlc / package / "files/extra.dat", std::ios::binary) << std::string(size, 'x');
  };
  put("PackA", 10);
  put("PackB", 0);
  put("PackC", 20);
  // The resolver owns a copy of the data path, and sends the game's paths to the test's folder,
  // where the dlc packages lie.
  kernel::SetGameFileResolver([data = root_ / "data"](std::string_view path, kernel::GamePathTarget target) {
    return kernel::ResolveGamePath(data, path, target);
  });
  gRecordedEvents.clear();
  Load(0);
  SetContentResultFilter(RecordingListenerAddress());  // a start clears it
  // The outcome is kept and the resolver reset before the assertion, because a failed ASSERT
  // returns at once and would leave the resolver in place for later tests.
  const bool idle = test::FinishContentTask();
  kernel::SetGameFileResolver({});
  ASSERT_TRUE(idle);
  // Two extra files and one completion. The save's own data file adds no event, since Load sets
  // its data callback to 0.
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
  // The write time tells later whether the file was touched; the size could not, as each save
  // writes the same 64 bytes of payload.
  const uint64_t written = std::filesystem::last_write_time(DataFile()).time_since_epoch().count();

  Save(0);  // not an auto-save: asks before overwriting
  ASSERT_TRUE(RunUntilBoxOrIdle());
  // Button 1 declines and is also the focused one, so the question's default keeps the old save.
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
  // The boxes add up over the whole test: the one overwrite question, and none from the first save
  // or the auto-save.
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SaveStorageMachineTest, ALoadWithoutSaveDataOffersToCreateItOrSaysSo) {
  // Without the offer the load only gives its notice, and then reports failure as {0, 0}.
  Load(0);
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 735 focus 0");
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy()) << "the one device is not offered again";
  EXPECT_EQ(gRecordedEvents, (std::vector<RecordedEvent>{{0, 0}}));

  gRecordedEvents.clear();
  Load(1);
  ASSERT_TRUE(RunUntilBoxOrIdle());
  // Button 0 accepts the offer, and the load goes on to write a new package.
  EXPECT_EQ(Answer(0), "text 734 focus 0");
  // Stops at the finish state with the clock unmoved, so the flag can be read before the notice's
  // time is over and the task ends.
  for (int i = 0; i < 200 && Busy() && gSaveStorageTask->state != kSaveStateFinish; ++i) Step();
  EXPECT_EQ(gSaveStorageTask->minimum_time_flag, 0u) << "the created save keeps its notice up";
  EXPECT_TRUE(std::filesystem::exists(DataFile()));
  now_ += kSaveNoticeMinimumMs;
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy());
  EXPECT_EQ(gRecordedEvents, (std::vector<RecordedEvent>{{1, 1}})) << "called once: written, a new package";
}

TEST_F(SaveStorageMachineTest, WithoutADeviceTheQuestionLoopsUntilTheUserGivesUp) {
  // No device is remembered, so the save starts at the selector, which finds nothing and asks.
  // Button 1 and a dismissal both lead back to the same question; button 0 ends the run without
  // success.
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
  // With a remembered device the save skips the selector and reaches the listing, the state in
  // which the device is to vanish.
  core::gSystemState->remembered_device[0] = xam::kHardDriveDevice;
  Save(0);
  for (int i = 0; i < 10 && gSaveStorageTask->state != kSaveStateListing; ++i) Frame();
  ASSERT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateListing);
  RemoveTheDevice();
  *gLastDispatchResult = 4;  // the storage devices changed
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 742 focus 0");
  *gLastDispatchResult = 0;
  // The change signal is taken back first, so the selector runs without a further device change.
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_EQ(Answer(0), "text 740 focus 1") << "the selector found no device";
  ASSERT_TRUE(RunUntilBoxOrIdle());
  EXPECT_FALSE(Busy());
}

TEST_F(SaveStorageMachineTest, TheNoRoomNoticeNamesTheShortfallWhereItsTextHasTheMarker) {
  // The first prefix has the marker for the amount, the second has none and must come out
  // unchanged.
  for (std::string_view prefix : {"short by %s KiB, ", "no room "}) {
    SCOPED_TRACE(std::string(prefix));
    UseTexts(prefix);
    // The first pass ends with a written save; left there, it would bring up the overwrite
    // question in the second.
    std::filesystem::remove_all(root_ / "content");
    Save(0);
    // Stops at the write panel, after the device was asked and before the room is judged, so the
    // two sizes set below are the ones compared.
    for (int i = 0; i < 20 && gSaveStorageTask->state != kSaveStateWritePanel; ++i) Frame();
    ASSERT_EQ(uint32_t{gSaveStorageTask->state}, kSaveStateWritePanel);
    gSaveStorageTask->device_data.free_bytes = 1000;  // as the last device answer said
    // The shortfall is 5097 - 1000 = 4097 bytes, one more than 4 KiB, so the notice must round up
    // and say 5.
    gSaveStorageTask->needed_bytes = 1000 + 4 * 1024 + 1;
    ASSERT_TRUE(RunUntilBoxOrIdle());
    EXPECT_EQ(Answer(0), std::string(prefix.find("%s") != std::string_view::npos ? "short by 5 KiB, " : prefix) +
                             "746 focus 0");
    // Read before another frame runs, while the state to follow the notice is still stored.
    EXPECT_EQ(uint32_t{gSaveStorageTask->next_state}, kSaveStateChooseDevice);
    ASSERT_TRUE(RunUntilBoxOrIdle());
    EXPECT_FALSE(Busy()) << "the selector found room this time, and the save was written";
    EXPECT_TRUE(std::filesystem::exists(DataFile()));
  }
}

}  // namespace
}  // namespace korvend::services
