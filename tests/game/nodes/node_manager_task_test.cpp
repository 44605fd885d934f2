// Task 7 from its creation at the stage start: the handlers and options,
// the replacement of a live task (its exit retires and pays its nodes), the
// module pointer's life, and the update's steps in their order.

#include "node_fixture.h"

#include "game/nodes/manager_flags.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_manager_task.h"
#include "game/score/skwv_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::nodes {
namespace {


// Takes task 7 through creation, replacement, death and a scripted spawn, letting task passes run
// its handlers. Creation only registers the task: its container and the live work pointer are
// filled by the init at the next pass, so the tests look at the state on both sides of a pass.
// Replacing a live task runs the old one's exit within the creation call itself, before the new
// work is initialised.
class NodeManagerTaskTest : public test::NodeFixture {
 protected:
  static std::vector<int32_t> Ids(const NodeManagerWork& w) {
    std::vector<int32_t> ids;
    ForEachNode(w.container, [&](Task7Node& n) { ids.push_back(n.id); });
    return ids;
  }
};

TEST_F(NodeManagerTaskTest, CreationMakesTask7WithItsHandlersAndTheChainObjectTask) {
  ASSERT_EQ(CreateNodeManagerTask(2), 1u);
  const tasks::TaskPtr task = tasks::FindTaskById(kNodeManagerTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group, kNodeManagerGroup);
  EXPECT_EQ(task->work_size, kNodeManagerWorkSize);
  EXPECT_NE(task->flags & tasks::kTaskHeld, 0u);
  // Handlers are stored as guest addresses, so each is compared with the guest address of the
  // function expected there.
  EXPECT_EQ(task->init_handler, GuestAddressOf<&InitNodeManagerTask>());
  EXPECT_EQ(task->update_handler, GuestAddressOf<&UpdateNodeManagerTask>());
  EXPECT_EQ(task->exit_handler, GuestAddressOf<&ExitNodeManagerTask>());
  EXPECT_EQ(task->draw_handler, GuestAddressOf<&DrawNodeManagerTask>());
  const tasks::TaskPtr spheres = tasks::FindTaskByTag(tasks::MakeTaskTag("SKWV"));
  ASSERT_TRUE(spheres);
  EXPECT_EQ(spheres->group, score::kSkwvTaskGroup);
  EXPECT_EQ(spheres->init_handler, GuestAddressOf<&score::InitSkwvTask>()) << "the spheres' own task";
  EXPECT_EQ(spheres->update_handler, GuestAddressOf<&score::UpdateSkwvTask>());
  EXPECT_EQ(*gLiveNodeManagerWork, 0u) << "the init runs at the next pass";
  EXPECT_EQ(TestTask7Flag2(), 0u);
}

TEST_F(NodeManagerTaskTest, ANewCreationRetiresAndPaysTheOldNodesAndStartsEmpty) {
  // This reference is meant for the first task's work only; after the second creation the work has
  // to be looked up again.
  NodeManagerWork& old = StartTask();
  ASSERT_EQ(*gLiveNodeManagerWork, GuestPtrTo(&old).address());
  Task7Node& destroyed = *AddTask7Node(old);
  destroyed.flags = kNodeInUse | kNodeActive | kNodeScoring;
  destroyed.kind = 5;
  // Strength 0 marks the node as destroyed and so due for payment, while the other node's strength
  // of 3 keeps it out of the tally.
  destroyed.strength = 0;
  destroyed.hitter_player = 1;
  MakePlayerCurrent(1);
  Task7Node& alive = *AddTask7Node(old);
  alive.flags = kNodeInUse | kNodeActive | kNodeScoring;
  alive.strength = 3;

  ASSERT_EQ(CreateNodeManagerTask(0), 1u);
  EXPECT_EQ(PayoutOf(1), (Payout{.tally = 1, .score = KindScore(5)})) << "only the destroyed node pays";
  EXPECT_EQ(*gLiveNodeManagerWork, 0u) << "the exit clears the module pointer";
  // The lookup already finds the new task's work, but with no container, so its nodes can be
  // listed only after the next pass.
  EXPECT_EQ(FindNodeManagerWork()->container, 0u) << "not yet initialised";

  tasks::RunTaskPass();
  const NodeManagerWork& fresh = *FindNodeManagerWork();
  EXPECT_TRUE(Ids(fresh).empty());
  EXPECT_EQ(*gLiveNodeManagerWork, GuestPtrTo(&fresh).address());
  EXPECT_EQ(float{fresh.ratio_value}, 1.0f);

  tasks::KillTask(tasks::FindTaskById(kNodeManagerTaskId));
  tasks::RunTaskPass();
  EXPECT_EQ(*gLiveNodeManagerWork, 0u);
  EXPECT_EQ(TestTask7Flag2(), 0u) << "the stage has ended";
}

TEST_F(NodeManagerTaskTest, AnUpdateRunsFrameStartScriptActivationAndFrameEndInOrder) {
  // One record at threshold 10 with a node that activates at once.
  Install(test::StageZeroScript({{0x1, 10, {test::Descriptor(1)}}}));
  NodeManagerWork& w = StartTask();
  // The init has already read the script and holds the first record's threshold.
  EXPECT_EQ(w.next_threshold, 10);
  tasks::RunTaskPass();
  EXPECT_TRUE(Ids(w).empty()) << "the threshold is not reached";
  EXPECT_NE(w.manager_flags & kNoBlockers, 0u) << "nothing spawned yet";
  EXPECT_EQ(TestTask7Flag4(), 0u);

  // Progress equal to the threshold is enough to spawn. If the script step ran before the frame
  // start took this value, the node would appear one pass later.
  Player().scalar_a = 10.0f;  // the frame start takes the progress first
  tasks::RunTaskPass();
  ASSERT_EQ(Ids(w), (std::vector<int32_t>{MakeNodeId(0, 0, 1, 0)}));
  const Task7Node* n = nullptr;
  // The assertion above guarantees exactly one node, so the pointer left by the walk is that node
  // and not null.
  ForEachNode(w.container, [&](Task7Node& node) { n = &node; });
  EXPECT_NE(n->flags & kNodeActive, 0u) << "activated in the same update";
  EXPECT_GT(float{n->frame_step}, 0.0f) << "and stepped";
  // A count of 1 in the spawning pass shows that the census runs after the script and the
  // activation.
  EXPECT_EQ(w.total_node_count, 1) << "the frame end's census";
  EXPECT_EQ(w.active_node_count, 1);
  EXPECT_EQ(w.manager_flags & kNoBlockers, 0u) << "the node blocks";
  // The script has a single record, so spawning it also reaches the end.
  EXPECT_NE(w.manager_flags & kScriptEndReached, 0u);
  EXPECT_EQ(TestTask7Flag4(), 0u) << "an active node that is not exempt holds completion";
}

}  // namespace
}  // namespace korvend::nodes
