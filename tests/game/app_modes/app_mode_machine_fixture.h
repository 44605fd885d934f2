#pragma once
// Task 1's machine over recording mode handlers: every mode of the table
// except 3 enters TestEnter, which installs a recording frame handler and,
// for the modes a test names, a recording exit handler. Each call is logged
// as "enter 5", "frame 5", "exit 5" (the current mode at the call), and a
// test can attach an action to any of these names.

#include "game/app_modes/app_mode_record.h"
#include "game/app_modes/app_mode_task.h"
#include "generated/default/guest_thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace korvend::app_modes::testing_support {

inline constexpr int32_t kModeWithoutHandler = 3;

class AppModeMachineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  static AppModeRecord& Record() { return *gAppModeRecord; }
  static GuestPtr<AppModeRecord> RecordPtr() { return GuestPtr<AppModeRecord>(gAppModeRecord.address()); }
  static void Update(int32_t count = 1);
  // Init, then the first update, which enters the start mode; calls cleared.
  void StartIn(int32_t mode);
  static std::vector<std::string> TakeCalls();
  static void WithExitHandler(int32_t mode);
  static void On(const std::string& call, std::function<void(AppModeRecord&)> action);
  static uint32_t TestEnterAddress();

 private:
  AppModeTableArray saved_table_{};
  GuestThreadContext thread_;
};

}  // namespace korvend::app_modes::testing_support
