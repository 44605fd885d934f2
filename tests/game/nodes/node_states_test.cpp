// The node state registry of the live task 7: lookups, destruction marks
// and the resets of a stage layout's marks that the stage events ask for.

#include "node_fixture.h"

#include "game/nodes/node_container.h"
#include "game/nodes/node_set_up.h"
#include "game/nodes/node_states.h"
#include "game/nodes/stage_script_entry.h"

#include <vector>

namespace korvend::nodes::test {
namespace {

// Stage 0: record 1 with two descriptors, record 2 of only the end marker,
// record 3 without a descriptor array, record 4 with one descriptor. Stage 1
// has no script; stage 2 shares stage 0's; stage 3 one whose first record
// is the end marker. The table ends after stage 3.
tools::NodeDataSpec Layouts() {
  tools::NodeDataSpec spec;
  tools::NodeScriptSpec script;
  script.records = {{0x1, 0, {{}, {}}}, {0x1, 10, {}, true}, {0x1, 20, {}}, {0x1, 30, {{}}}};
  spec.scripts = {script, {}};
  spec.stage_scripts = {0, -1, 0, 1};
  return spec;
}

class NodeStatesTest : public NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    Install(Layouts());
    work_ = &StartTask();
  }

  void Mark(std::vector<int32_t> ids) {
    const uint32_t array = core::OperatorNew(static_cast<uint32_t>(ids.size() * 4) + 4);
    for (size_t i = 0; i < ids.size(); ++i) GuestRecord<be_i32>(array)[i] = ids[i];
    MarkNodesDestroyed(GuestPtr<be_i32>(array), static_cast<int32_t>(ids.size()));
    core::OperatorDelete(array);
  }
  uint8_t Destroyed(int32_t id) {
    const NodeStateEntry* e = FindNodeState(*work_, id);
    return e != nullptr ? e->destroyed : 0xFF;
  }
  void UseStage(int32_t stage) {
    work_->stage_number = stage;
    work_->script_entry = GetStageScriptEntry(stage);
  }

  NodeManagerWork* work_ = nullptr;
};

TEST_F(NodeStatesTest, AnUnseenIdIsNotDestroyedAndIsNotAdded) {
  Task7Node node{};
  node.id = MakeNodeId(0, 0, 1, 0);
  EXPECT_EQ(IsNodeDestroyed(&node), 0);
  EXPECT_EQ(IsNodeDestroyed(nullptr), 0);
  EXPECT_EQ(NodeStateCount(work_->node_states), 0u);
  NodeStateEntry* added = GetOrAddNodeState(*work_, node.id);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->id, node.id);
  EXPECT_EQ(added->destroyed, 0);
  EXPECT_EQ(added->damage, 0);
  EXPECT_EQ(GetOrAddNodeState(*work_, node.id), added) << "found again, not added twice";
  Mark({node.id});
  EXPECT_EQ(IsNodeDestroyed(&node), 1);
  EXPECT_EQ(added->damage, -1);
  EXPECT_EQ(NodeStateCount(work_->node_states), 1u);
}

TEST_F(NodeStatesTest, ALayoutResetClearsItsMarksButNeverALaterLayer) {
  const int32_t first = MakeNodeId(0, 0, 1, 0);
  const int32_t second = MakeNodeId(0, 0, 1, 1);
  const int32_t after_gaps = MakeNodeId(0, 0, 4, 0);  // records 2 and 3 still advance the group
  const int32_t child = MakeNodeId(1, 0, 1, 0);
  const int32_t other_stage = MakeNodeId(0, 2, 1, 0);
  Mark({first, second, after_gaps, child, other_stage});
  UseStage(0);
  ResetLayoutNodeStates(*work_);
  EXPECT_EQ(Destroyed(first), 0);
  EXPECT_EQ(Destroyed(second), 0);
  EXPECT_EQ(Destroyed(after_gaps), 0);
  EXPECT_EQ(FindNodeState(*work_, after_gaps)->damage, 0);
  EXPECT_EQ(Destroyed(child), 1) << "a layer-1 id is never reached";
  EXPECT_EQ(Destroyed(other_stage), 1) << "stage 2 shares the script, not the ids";
  EXPECT_EQ(FindNodeState(*work_, MakeNodeId(0, 0, 2, 0)), nullptr) << "absent entries are not created";
}

TEST_F(NodeStatesTest, SetUpForAnotherStageRestoresTheWorkArea) {
  const int32_t id = MakeNodeId(0, 2, 4, 0);
  Mark({id});
  UseStage(0);
  const uint32_t entry = work_->script_entry;
  EXPECT_EQ(SetUpNodesForStage(2), 1);
  EXPECT_EQ(Destroyed(id), 0);
  EXPECT_EQ(work_->script_entry, entry);
  EXPECT_EQ(work_->stage_number, 0);
  // Stage 1 has no script, stage 3's first record ends it, stage 5 is past
  // the table's end.
  Mark({id, MakeNodeId(0, 3, 1, 0)});
  EXPECT_EQ(SetUpNodesForStage(1), 1);
  EXPECT_EQ(SetUpNodesForStage(3), 1);
  EXPECT_EQ(Destroyed(MakeNodeId(0, 3, 1, 0)), 1) << "an empty layout resets nothing";
  EXPECT_EQ(SetUpNodesForStage(5), 0);
  EXPECT_EQ(Destroyed(id), 1);
}

TEST_F(NodeStatesTest, ARequestResetsAtOnceOrLeavesItToTheNextScriptReset) {
  const int32_t id = MakeNodeId(0, 0, 1, 1);
  Mark({id});
  UseStage(0);
  RequestNodeSetUp(0);
  EXPECT_EQ(work_->state_reset_pending, 1);
  EXPECT_EQ(Destroyed(id), 1);
  RequestNodeSetUp(1);
  EXPECT_EQ(Destroyed(id), 0);
}

TEST_F(NodeStatesTest, WithoutTask7NothingHappens) {
  tasks::DestroyAllTasks();
  EXPECT_EQ(FindNodeManagerWork(), nullptr);
  Mark({MakeNodeId(0, 0, 1, 0)});
  EXPECT_EQ(SetUpNodesForStage(0), 0);
  RequestNodeSetUp(0);
  RequestNodeSetUp(1);
  Task7Node node{};
  EXPECT_EQ(IsNodeDestroyed(&node), 0) << "the module pointer's registry was freed with the task";
}

TEST_F(NodeStatesTest, TheTaskExitFreesTheContainerAndTheRegistry) {
  const uint32_t map = work_->node_states;
  GetOrAddNodeState(*work_, 5);
  EXPECT_EQ(NodeStateCount(map), 1u);
  tasks::DestroyAllTasks();
  EXPECT_EQ(NodeStateCount(map), 0u);
}

}  // namespace
}  // namespace korvend::nodes::test
