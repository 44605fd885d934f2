// The stage spawn script, frame by frame over node data of the writer: due
// records one a frame, held while nodes block; level bits, restricted
// spawning and trigger-only descriptors; the registry's cleared ids; resets
// on a stage change and the stage-event bit; child sets; a full pool.

#include "node_fixture.h"

#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_release.h"
#include "game/nodes/stage_spawn_script.h"
#include "game/nodes/node_states.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_driver.h"
#include "tests/game/stage_events/stage_event_status_writes.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::nodes {
namespace {

using test::Descriptor;
using tools::NodeRecordSpec;

constexpr uint32_t kRequired = 0x4;  // record flag: its nodes never block once active
constexpr uint32_t kWaitsLong = 1000;

class SpawnScriptTest : public test::NodeFixture {
 protected:
  // Installs the records before starting the task, because the start already reads the script: the
  // first record's threshold can be checked before a frame has run. The returned work record is
  // the one the later frames change.
  NodeManagerWork& Start(std::vector<NodeRecordSpec> records) {
    Install(test::StageZeroScript(std::move(records)));
    return StartTask();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) tasks::RunTaskPass();
  }
  // Walks the container in its own order, which the tests read as the order of placing: a carrier,
  // then its children, then the next descriptor. Nodes marked for removal but not yet swept are
  // listed too. Take the list again after running frames, as a sweep may have dropped nodes from
  // it.
  static std::vector<Task7Node*> Nodes(const NodeManagerWork& w) {
    std::vector<Task7Node*> nodes;
    ForEachNode(w.container, [&](Task7Node& n) { nodes.push_back(&n); });
    return nodes;
  }
  static std::vector<int32_t> Kinds(const NodeManagerWork& w) {
    std::vector<int32_t> kinds;
    for (const Task7Node* n : Nodes(w)) kinds.push_back(n->kind);
    return kinds;
  }
  static size_t PairACalls() { return PayoutOf(0).placed; }
};

// The player stands at 100, past all three thresholds from the start, so the one-a-frame limit
// alone spaces out the spawns. The thresholds run 5, then 5 + 10 = 15, then a plain 12, which may
// lie below the one before it. The required flag on each record keeps the earlier nodes from
// holding up the later ones.
TEST_F(SpawnScriptTest, PassedThresholdsSpawnOneRecordAFrameFirstAbsoluteThenRelative) {
  // The first record's relative flag is ignored at the reset.
  NodeManagerWork& w = Start({{0x2 | kRequired, 5, {Descriptor(1)}},
                              {0x2 | kRequired, 10, {Descriptor(2)}},
                              {0x1 | kRequired, 12, {Descriptor(3)}}});
  EXPECT_EQ(w.next_threshold, 5);
  Player().scalar_a = 100.0f;
  Frames(1);
  EXPECT_EQ(Kinds(w), (std::vector<int32_t>{1}));
  EXPECT_EQ(w.next_threshold, 15) << "5 + 10";
  EXPECT_NE(w.manager_flags & kRecordSpawned, 0u);
  Frames(1);
  EXPECT_EQ(Kinds(w), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(w.next_threshold, 12) << "absolute";
  EXPECT_EQ(w.manager_flags & kScriptEndReached, 0u);
  Frames(1);
  EXPECT_EQ(Kinds(w), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_NE(w.manager_flags & kScriptEndReached, 0u);
  EXPECT_EQ(w.record_index, 3);
  // The group is the count of records spawned so far, this one included, so the second record
  // gives group 2 and not its zero-based index 1.
  EXPECT_EQ(Nodes(w)[1]->id, MakeNodeId(0, 0, 2, 0)) << "group 2, entry 0";
}

TEST_F(SpawnScriptTest, ABlockingNodeHoldsALongPassedRecord) {
  // Neither record has the required flag. The first node's long wait outlasts the ten frames, so
  // it goes on blocking although the second threshold of 1 was passed long ago at 50.
  NodeManagerWork& w = Start({{0x1, 0, {Descriptor(1, 0, kWaitsLong)}}, {0x1, 1, {Descriptor(2)}}});
  Player().scalar_a = 50.0f;
  Frames(10);
  EXPECT_EQ(Kinds(w), (std::vector<int32_t>{1}));
  EXPECT_EQ(w.blocking_node_count, 1);
  EXPECT_EQ(w.manager_flags & kNoBlockers, 0u);
  RetireNode(*Nodes(w)[0]);
  Frames(2);  // the sweep frame's census still counts it, the next one not
  EXPECT_TRUE(Kinds(w).empty());
  Frames(1);
  EXPECT_EQ(Kinds(w), (std::vector<int32_t>{2}));
}

TEST_F(SpawnScriptTest, LevelBitsLimitADescriptorAndAnAllSkippedRecordStillAdvances) {
  constexpr uint32_t kLevelsOneAndTwo = 0x02000000 | 0x04000000;
  for (int32_t level : {0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    flow::SetGameLevelSetting(level);
    // Each level starts a new task over a newly installed script, so counts and flags don't carry
    // over from the level before. The second record's threshold of 500 keeps it out of the node
    // count.
    NodeManagerWork& w = Start({{0x1 | kRequired, 0, {Descriptor(1, kLevelsOneAndTwo)}}, {0x1, 500, {Descriptor(2)}}});
    Frames(1);
    const bool placed = level == 1 || level == 2;
    EXPECT_EQ(Kinds(w).size(), placed ? 1u : 0u);
    // The flag stands for the record being dealt with, not for a node being placed: it is set at
    // levels 0 and 3 as well, where the sole descriptor is skipped.
    EXPECT_NE(w.manager_flags & kRecordSpawned, 0u);
    EXPECT_EQ(w.next_threshold, 500) << "the script moves on";
  }
}

TEST_F(SpawnScriptTest, RestrictedSpawningPlacesOnlyObjectivesAndTriggers) {
  NodeManagerWork& w = Start({{0x1 | kRequired, 0,
                               {Descriptor(1), Descriptor(2, kDescriptorObjective), Descriptor(0), Descriptor(3)}}});
  // Set after the start and before the first frame, since it is the frame that spawns the record.
  w.control_flags = kRestrictedSpawning;
  Frames(1);
  EXPECT_EQ(Kinds(w), (std::vector<int32_t>{2})) << "the trigger ran and was swept";
  // A skipped descriptor still uses up its entry number: kind 1 was passed over at entry 0, so the
  // objective has entry 1. The group is 1 because a frame spawned the record and counted it first.
  EXPECT_EQ(Nodes(w)[0]->id, MakeNodeId(0, 0, 1, 1));
}

TEST_F(SpawnScriptTest, ATriggerOnlyDescriptorIsRetiredAtOnceUncounted) {
  NodeManagerWork& w = Start({{0x1, 0, {Descriptor(0), Descriptor(5)}}});
  // Spawning directly instead of through a frame leaves out the sweep, so the retired trigger can
  // still be looked at in the container with its removal flag set.
  SpawnScriptRecord(w, w.current_record);
  const std::vector<Task7Node*> nodes = Nodes(w);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_NE(nodes[0]->flags & kNodeRemovalPending, 0u);
  EXPECT_EQ(nodes[0]->flags & kNodeScoring, 0u);
  EXPECT_EQ(nodes[1]->flags & kNodeRemovalPending, 0u);
  EXPECT_EQ(PairACalls(), 1u) << "only the placed kind 5";
  EXPECT_EQ(PayoutOf(0), Payout{.placed = 1}) << "a trigger pays nothing";
}

TEST_F(SpawnScriptTest, ARegistryClearedIdIsCountedThenRetiredAndDamageCarriesOver) {
  NodeManagerWork& w = Start({{0x1, 0, {Descriptor(5), Descriptor(6)}}});
  // Registry entries are keyed by node id, so they must be stored under the very ids the spawn
  // will give: group 0, entries 0 and 1.
  GetOrAddNodeState(w, MakeNodeId(0, 0, 0, 0))->destroyed = 1;  // group 0: no record counted yet
  GetOrAddNodeState(w, MakeNodeId(0, 0, 0, 1))->damage = 3;
  SpawnScriptRecord(w, w.current_record);
  const std::vector<Task7Node*> nodes = Nodes(w);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_NE(nodes[0]->flags & kNodeRemovalPending, 0u) << "destroyed earlier in the layout";
  EXPECT_EQ(PairACalls(), 2u) << "counted before the registry is asked";
  EXPECT_EQ(nodes[1]->strength, 10 - 3) << "kind 6's strength less the stored damage";
  // The direct call didn't move the script on, so the frame below would find the same record due
  // and place both nodes again. Clearing the next record leaves that frame just the sweep to do.
  w.next_record = 0u;  // the record is not spawned a second time
  Frames(1);
  EXPECT_EQ(Kinds(w), (std::vector<int32_t>{6})) << "swept by the frame end";
}

TEST_F(SpawnScriptTest, ObjectivesAreCountedAndRecordFlagsMakeNodesRequired) {
  // Three nodes of one kind go down three counting paths: the first is counted as a placed
  // objective, the second is left out of both counts, and the third is counted as placed at once.
  // Record flag 0x8 marks all three as required.
  NodeManagerWork& w = Start({{0x1 | 0x8, 0,
                               {Descriptor(5, kDescriptorObjective),
                                Descriptor(5, kDescriptorObjective | kDescriptorUntallied), Descriptor(5)}}});
  SpawnScriptRecord(w, w.current_record);
  EXPECT_EQ(w.objective_placed_count, 1);
  for (const Task7Node* n : Nodes(w)) EXPECT_NE(n->flags & kNodeRequired, 0u);
  EXPECT_EQ(PairACalls(), 1u) << "held objectives are counted when released; untallied never";
}

TEST_F(SpawnScriptTest, ACarrierBringsItsChildSet) {
  NodeManagerWork& w = Start({{0x1, 0, {Descriptor(12, kDescriptorChildSet), Descriptor(12)}}});
  SpawnScriptRecord(w, w.current_record);
  const std::vector<Task7Node*> nodes = Nodes(w);
  ASSERT_EQ(nodes.size(), 4u) << "kind 12 carries two; the second carrier lacks the flag";
  const int32_t parent = MakeNodeId(0, 0, 0, 0);
  EXPECT_EQ(nodes[0]->id, parent);
  EXPECT_EQ(nodes[0]->attached_count, 2);
  // Children follow their carrier directly in the container. Their ids differ from the carrier's
  // in the first part alone, which is 0 for the carrier and 1 or 2 for its children, while
  // released_count holds the zero-based place in the set.
  for (int j = 0; j < 2; ++j) {
    const Task7Node& c = *nodes[static_cast<size_t>(j + 1)];
    EXPECT_EQ(c.id, MakeNodeId(j + 1, 0, 0, 0)) << j;
    EXPECT_EQ(c.kind, kNodeChildKind);
    EXPECT_EQ(c.released_count, j);
    EXPECT_EQ(c.link_target_id, parent);
    EXPECT_NE(c.flags & kNodeCarrying, 0u);
    EXPECT_EQ(c.flags & kNodeScoring, 0u);
  }
  // Children take no entry numbers: the second carrier is the fourth node but still entry 1 of the
  // record.
  EXPECT_EQ(nodes[3]->id, MakeNodeId(0, 0, 0, 1));
}

TEST_F(SpawnScriptTest, AFullPoolCutsTheRecordAndTheChildSet) {
  NodeManagerWork& w = Start({{0x1, 0, {Descriptor(12, kDescriptorChildSet), Descriptor(5)}}});
  // Leaves two free slots for a record that wants four: the carrier takes one and its first child
  // the other, so the second child and the kind 5 descriptor find no room. The record still counts
  // as spawned.
  for (int i = 0; i < kNodePoolSlots - 2; ++i) ASSERT_NE(AddTask7Node(w), nullptr);
  SpawnScriptRecord(w, w.current_record);
  const std::vector<Task7Node*> nodes = Nodes(w);
  ASSERT_EQ(nodes.size(), static_cast<size_t>(kNodePoolSlots));
  EXPECT_EQ(nodes[kNodePoolSlots - 2]->kind, 12);
  EXPECT_EQ(nodes[kNodePoolSlots - 1]->kind, kNodeChildKind) << "one child of two";
  EXPECT_NE(w.manager_flags & kRecordSpawned, 0u);
}

TEST_F(SpawnScriptTest, AStageChangeOrTheStageEventBitRetiresEverythingAndResets) {
  NodeManagerWork& w = Start({{0x1 | kRequired, 0, {Descriptor(1)}}, {0x1, 900, {Descriptor(2)}}});
  Frames(1);
  ASSERT_EQ(Kinds(w).size(), 1u);
  flow::SetStageNumber(5);  // a stage without a script
  Frames(1);
  EXPECT_TRUE(Kinds(w).empty());
  EXPECT_EQ(w.stage_number, 5);
  EXPECT_EQ(w.next_record, 0u);

  flow::SetStageNumber(0);
  // One frame both resets to the stage's script and spawns its first record, whose threshold of 0
  // is due at once.
  Frames(1);
  ASSERT_EQ(Kinds(w).size(), 1u) << "stage 0's script again from its start";
  stage_events::test::SetStatusFlag(stage_events::StageEventFlag::Committed, 1);
  for (int i = 0; i < 3; ++i) {
    // The node count stays at 1 whether the old node survives or is replaced, so the rise in
    // activated_count is what shows a new node. The reset doesn't set this counter back, so it has
    // to be read before each frame.
    const int32_t activated = w.activated_count;
    Frames(1);
    ASSERT_EQ(Kinds(w).size(), 1u) << "every frame while the bit is set";
    EXPECT_EQ(w.record_index, 1) << "the first record again";
    EXPECT_EQ(w.activated_count, activated + 1) << "a fresh node";
  }
}

}  // namespace
}  // namespace korvend::nodes
