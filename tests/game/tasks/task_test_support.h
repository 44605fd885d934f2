#pragma once
// Tasks whose handlers record their calls ("name.init", "name.update",
// "name.exit", "name.draw", "name.always"; the root's are "root.update" and
// "root.draw") and run actions that a test attaches to a call, and the
// fixture that builds them over a fresh task manager.

#include "game/tasks/task_manager.h"
#include "game/tasks/task_record.h"
#include "generated/default/guest_thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvend::tasks::testing_support {

class TaskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A numbered task in `group` with a work area that holds its name and every
  // handler recording, the always handler included.
  TaskPtr Make(const std::string& name, int32_t group, uint32_t id);
  TaskPtr Make(const std::string& name, int32_t group) { return Make(name, group, next_id_++); }

  // Runs `action` after the call has been recorded, at every such call.
  void On(const std::string& call, std::function<void()> action);
  // The calls recorded since the last Take.
  std::vector<std::string> TakeCalls();
  // The listed tasks' names from the head, checking each back link.
  std::vector<std::string> ListNames() const;

  static std::string NameOf(TaskPtr record);
  static TaskManagerState& State() { return *gTaskManager; }

 private:
  GuestThreadContext thread_;
  uint32_t next_id_ = 100;
};

// Guest code addresses of the recording handlers.
uint32_t RecordingInit();
uint32_t RecordingUpdate();
uint32_t RecordingExit();
uint32_t RecordingDraw();
uint32_t RecordingAlways();

// The pause inputs of the passes.
void SetPauseFlag(bool on);
void SetStopFlag(bool on);

// Blocks in use in the general game heap.
uint32_t GameHeapBlocksInUse();

}  // namespace korvend::tasks::testing_support
