/*
 * Seeds the menu result with leftovers, creates the task and runs two passes, then checks that the
 * record was cleared, that both frames were counted and that a kill ends the task.
 */
#include "game/flow/gsld_task.h"

#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/ui/menu_result_screen.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::flow {
namespace {

class GsldTaskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

 private:
  GuestThreadContext thread_;
};

TEST_F(GsldTaskTest, CountsFramesFromAClearedMenuResultUntilKilled) {
  // Non-zero leftovers, so that the zeros read below must come from the task.
  ui::gMenuResult->state = ui::kMenuResultChosen;
  ui::gMenuResult->primary = 7;
  CreateGsldTask();
  tasks::RunTaskPass();
  tasks::RunTaskPass();
  const tasks::TaskPtr task = tasks::FindTaskByTag(kGsldTag);
  ASSERT_TRUE(task);
  EXPECT_EQ(GuestRecord<GsldWork>(tasks::GetTaskWorkArea(task))->frame_count, 2);
  EXPECT_EQ(ui::gMenuResult->state, 0);
  EXPECT_EQ(ui::gMenuResult->primary, 0);

  KillGsldTask();
  // The kill is followed by a pass before the task is looked for, which gives the manager the
  // chance to remove it.
  tasks::RunTaskPass();
  EXPECT_EQ(tasks::IsTaggedTaskAlive(kGsldTag), 0u);
  KillGsldTask();  // no task: nothing
}

}  // namespace
}  // namespace korvend::flow
