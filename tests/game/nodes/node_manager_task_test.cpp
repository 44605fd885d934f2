// Task 7 stepped pass by pass from its creation at the stage start: the two
// status bits the rest of the game polls, through their accessors.

#include "node_fixture.h"

#include "game/nodes/manager_flags.h"
#include "game/nodes/node_manager_task.h"
#include "game/score/skwv_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

#include <gtest/gtest.h>

#include <utility>

namespace korvend::nodes {
namespace {

class NodeManagerTaskTest : public test::NodeFixture {
 protected:
  void TearDown() override {
    NodeFixture::TearDown();
    SetNodeScriptFrames(kDefaultNodeScriptFrames);
  }
  static std::pair<uint32_t, uint32_t> Flags() { return {TestTask7Flag2(), TestTask7Flag4()}; }
};

TEST_F(NodeManagerTaskTest, TheScriptCompletesTheSetNumberOfFramesAfterTheStageStart) {
  EXPECT_EQ(Flags(), std::make_pair(0u, 0u)) << "no task 7";
  ASSERT_EQ(CreateNodeManagerTask(2), 1u);
  const tasks::TaskPtr task = tasks::FindTaskById(kNodeManagerTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group, kNodeManagerGroup);
  EXPECT_EQ(task->work_size, kNodeManagerWorkSize);
  EXPECT_NE(task->flags & tasks::kTaskHeld, 0u);
  const tasks::TaskPtr spheres = tasks::FindTaskByTag(tasks::MakeTaskTag("SKWV"));
  ASSERT_TRUE(spheres);
  EXPECT_EQ(spheres->group, score::kSkwvTaskGroup);
  EXPECT_EQ(spheres->init_handler, GuestAddressOf<&score::InitSkwvTask>()) << "the spheres' own task";
  EXPECT_EQ(spheres->update_handler, GuestAddressOf<&score::UpdateSkwvTask>());
  EXPECT_EQ(Flags(), std::make_pair(0u, 0u)) << "its init runs at the next pass";

  // The default length: nothing spawned, so nothing blocks from the first
  // frame end; the script ends 600 frames after the start and stays ended.
  for (uint32_t frame = 1; frame <= kDefaultNodeScriptFrames + 2; ++frame) {
    tasks::RunTaskPass();
    const uint32_t complete = frame >= kDefaultNodeScriptFrames ? 1u : 0u;
    ASSERT_EQ(Flags(), std::make_pair(1u, complete)) << "frame " << frame;
  }
  EXPECT_NE(FindNodeManagerWork()->manager_flags & kScriptEndReached, 0u);
}

TEST_F(NodeManagerTaskTest, EachStageStartCountsAfreshAndHeldOrGoneTasksDoNot) {
  SetNodeScriptFrames(3);
  ASSERT_EQ(CreateNodeManagerTask(2), 1u);
  for (int i = 0; i < 3; ++i) tasks::RunTaskPass();
  ASSERT_EQ(Flags(), std::make_pair(1u, 1u));

  ASSERT_EQ(CreateNodeManagerTask(2), 1u);  // the next stage start replaces it
  EXPECT_EQ(Flags(), std::make_pair(0u, 0u));
  tasks::SetTaskHold(1);
  for (int i = 0; i < 5; ++i) tasks::RunTaskPass();
  tasks::SetTaskHold(0);
  EXPECT_EQ(Flags(), std::make_pair(0u, 0u)) << "held tasks count no frames";
  tasks::RunTaskPass();
  tasks::RunTaskPass();
  EXPECT_EQ(Flags(), std::make_pair(1u, 0u));
  tasks::RunTaskPass();
  EXPECT_EQ(Flags(), std::make_pair(1u, 1u));

  tasks::KillTask(tasks::FindTaskById(kNodeManagerTaskId));
  tasks::RunTaskPass();
  EXPECT_EQ(Flags(), std::make_pair(0u, 0u)) << "the stage has ended";
}

}  // namespace
}  // namespace korvend::nodes
