#pragma once
// Task 1 with the real mode handlers and stand-ins, one update at a time.
// Task 1 exists and is the current task during each update, so the tasks a
// mode creates are its children; no task pass runs, so those children never
// start and a test ends one by killing it. Task 15 exists beforehand
// (outside task 1) without handlers, so that the modes only set its words.

#include "game/app_modes/app_mode_record.h"
#include "game/tasks/showcase_task.h"
#include "generated/default/guest_thread.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvend::app_modes::testing_support {

class ModeFlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  static AppModeRecord& Record() { return *gAppModeRecord; }
  // One update of task 1 as the current task.
  static void Update(int32_t count = 1);
  // Updates until the current mode is `mode`; false after `limit` updates.
  static bool UpdateUntilMode(int32_t mode, int32_t limit = 8);
  // Init and the first update (the start mode entered).
  static void Boot();
  // Boots and walks to `mode` (13, 4 or 5) over the flow's own road.
  static void WalkTo(int32_t mode);

  static void EndTask(uint32_t id);
  static void EndTaggedTask(uint32_t tag);
  static void FinishStartScreen();
  static tasks::ShowcaseWork& Showcase();
  static void JoinPlayer();

  // The idle hook's calls and the microseconds they were asked to idle.
  static int32_t IdleCalls();
  static int64_t IdleMicroseconds();
  static void ClearIdle();

 private:
  GuestThreadContext thread_;
};

}  // namespace korvend::app_modes::testing_support
