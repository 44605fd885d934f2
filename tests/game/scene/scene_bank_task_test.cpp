// Task 40: created in group 6 with no code of its own and the bank module as
// its work area.

#include "game/scene/scene_bank.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::scene::test {
namespace {

TEST(SceneBankTaskTest, HoldsTheModuleAsTheWorkAreaOfAnIdleTaskFortyInGroupSix) {
  LoadTitleImage();
  GuestThreadContext thread;
  tasks::InitTaskManager(0, 0);
  ASSERT_EQ(CreateSceneBankTask(), 1u);
  tasks::TaskPtr task = tasks::FindTaskById(40);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group, 6);
  EXPECT_EQ(tasks::FindTaskWorkArea(40), gSceneBankModule.address());
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  EXPECT_EQ(task->init_handler, 0u);
  EXPECT_EQ(task->update_handler, none);
  EXPECT_EQ(task->exit_handler, 0u);
  EXPECT_EQ(task->draw_handler, none);
  tasks::DestroyAllTasks();
}

}  // namespace
}  // namespace korvend::scene::test
