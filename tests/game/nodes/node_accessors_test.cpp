// The accessor family: the absent results without task 7, the by-id rule
// (the later of a shared id), the shot quota, the locked-node selection and
// closing, the scans and flag writers, damage, class codes and the tracked
// node's states.

#include "node_fixture.h"

#include "game/nodes/manager_flags.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_counts.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_list_accessors.h"
#include "game/nodes/pending_targets.h"
#include "game/nodes/node_queries.h"
#include "game/nodes/tracked_node.h"
#include "tests/game/nodes/live_nodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::nodes {
namespace {


// Calls the by-id and list accessors on nodes placed in a live task 7 and checks both what they
// return and what they leave in the nodes. The set-up starts the task and keeps its work area in
// `work_`, while the accessors take no work area and find the task by themselves. Node() adds
// nodes in list order, and that order matters, because shared ids and equal selection values are
// settled by which node comes later. Results handed back through pointers land in one 64-byte
// scratch.
class NodeAccessorsTest : public test::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    work_ = &StartTask();
  }
  // The new node is in use and active with strength 1, so a test sets only what differs. The
  // descriptor attached here takes the place of the one PlaceLiveNode made, and its flags are what
  // tell the scan and class-code nodes apart.
  Task7Node& Node(int32_t id, uint32_t descriptor_flags = 0) {
    Task7Node& n = test::PlaceLiveNode(id);
    const uint32_t d = core::OperatorNew(sizeof(NodeDescriptor));
    *GuestRecord<NodeDescriptor>(d) = NodeDescriptor{};
    GuestRecord<NodeDescriptor>(d)->flags = descriptor_flags;
    n.descriptor = d;
    return n;
  }
  // Floats() and Ints() are two views of the same bytes, so a write through one overwrites what
  // the other reads.
  GuestPtr<be_f32> Floats() { return GuestPtr<be_f32>(scratch_.address()); }
  GuestPtr<be_i32> Ints() { return GuestPtr<be_i32>(scratch_.address()); }

  NodeManagerWork* work_ = nullptr;
  GuestStackScratch scratch_{64};
};

// After the tasks are destroyed `work_` still holds the old address, so the body must go through
// the accessors alone.
TEST_F(NodeAccessorsTest, WithoutTask7EveryMemberGivesItsAbsentResult) {
  tasks::DestroyAllTasks();
  const GuestPtr<be_f32> f = Floats();
  // The value 5 is neither an absent result nor a cleared output, so the last loop can tell an
  // untouched vector from one that was zeroed.
  for (int i = 0; i < 3; ++i) f[i] = 5.0f;
  EXPECT_EQ(GetTask7NodeWord(1), 1);
  EXPECT_EQ(NextPendingTarget(), -1);
  EXPECT_EQ(GetTask7NodeClassCode(1), -1);
  EXPECT_EQ(GetTask7RatioValue(), 1.0f);
  EXPECT_EQ(GetTask7NodeStep(1), 1.0f) << "the fallback";
  EXPECT_EQ(GetTask7NodeAnimLength(1), 0.0f);
  GuestStackScratch outs(8);
  const GuestPtr<be_i32> o(outs.address());
  o[0] = 7;
  o[1] = 7;
  // Unlike the vector getters, this call writes its outputs even without a task: both words start
  // at 7 and must come back 0, with 1 as the result. The second output sits 4 bytes after the
  // first in the 8-byte scratch.
  EXPECT_EQ(CountTask7ObjectiveNodes(o, GuestPtr<be_i32>(outs.address() + 4)), 1);
  EXPECT_EQ(int32_t{o[0]}, 0);
  EXPECT_EQ(int32_t{o[1]}, 0);
  // Every call in the braced list runs, left to right, before the first check. Ints() shares its
  // memory with `f`, so a stray write of up to three words by the strength getter or the scan also
  // fails the final check for 5.
  for (int32_t r : {GetTask7PlayerDestroyedCount(), GetTask7DestroyedCount(), GetTask7HudCountA(), GetTask7HudCountB(),
                    GetTask7DestroyedUntalliedCount(), GetTask7PlayerDestroyedFlaggedCount(),
                    GetTask7DestroyedFlaggedCount(), GetTask7NodeVector(1, f), GetTask7NodeAngles(1, f),
                    EvalTask7NodeVector(1, f), GetTask7NodeSecondary(1, f), GetTask7NodeScreenPoint(1, f),
                    GetTask7NodeStrength(1, Ints()), GetTask7NodeByte(1), DropPendingLocks(),
                    ScanTask7NodeList(4, Ints()), GetTask7TrackedNodeState(f), DamageTask7Node(1, 1),
                    SetTask7NodeAnchorVector(1, f), SetTask7Flag100(1), static_cast<int32_t>(TestTask7Flag2()),
                    static_cast<int32_t>(TestTask7Flag4()), static_cast<int32_t>(IsTargetNodeMarked(1)),
                    static_cast<int32_t>(GetTask7NodeModelInstance(1))}) {
    EXPECT_EQ(r, 0);
  }
  // No result is taken from these writers; they only have to return when there is no task to write
  // to.
  AdjustTask7NodeCounter(1, 1);
  UpdateTask7NodeFlags(1, 1);
  SetTask7NodeEnabled(1, 0);
  SetTask7AllNodesFlag20(1);
  SetTask7Kind29NodesFlag1000(1);
  SetTask7Flag80();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(float{f[i]}, 5.0f) << "out untouched";
}

// Only the second node gets telling values, so a lookup that stopped at the first id 8 would read
// zeros instead of 3, 4, 8 and 29.
TEST_F(NodeAccessorsTest, ByIdMembersActOnTheLaterOfASharedId) {
  Task7Node& first = Node(8);
  Task7Node& second = Node(8);
  test::SetVec3(second.position, {1, 2, 3});
  test::SetVec3(second.rotation, {4, 5, 6});
  test::SetVec3(second.secondary_vector, {7, 8, 9});
  second.kind = 29;
  second.frame_step = 0.5f;
  second.flags = second.flags | kNodeVectorRequired;  // answers the secondary vector
  const GuestPtr<be_f32> f = Floats();
  ASSERT_EQ(GetTask7NodeVector(8, f), 1);
  EXPECT_EQ(float{f[2]}, 3.0f);
  ASSERT_EQ(GetTask7NodeAngles(8, f), 1);
  EXPECT_EQ(float{f[0]}, 4.0f);
  ASSERT_EQ(GetTask7NodeSecondary(8, f), 1);
  EXPECT_EQ(float{f[1]}, 8.0f);
  EXPECT_EQ(GetTask7NodeWord(8), 29);
  EXPECT_EQ(GetTask7NodeStep(8), 0.5f);
  EXPECT_EQ(GetTask7NodeVector(8, GuestPtr<be_f32>()), 1) << "a null out copies nothing";
  EXPECT_EQ(DamageTask7Node(8, 3), 1);
  EXPECT_EQ(first.damage_taken, 0);
  EXPECT_EQ(second.damage_taken, 3);
}

// Mode 1 counts a shot and mode 0 gives one back. With limit 3, three shots reach 3 of 3 and set
// the fully locked flag. Giving one back lowers count and limit together, to 2 of 2, so the node
// stays full and is no pending target. Two more reach 0 of 0, where both stop.
TEST_F(NodeAccessorsTest, TheShotQuotaOfALockedNode) {
  Task7Node& n = Node(4);
  test::LockLiveNode(n, 3);
  for (int i = 0; i < 3; ++i) AdjustTask7NodeCounter(4, 1);
  EXPECT_EQ(n.aimed_shot_count, 3);
  EXPECT_NE(n.flags & kNodeFullyLocked, 0u);
  AdjustTask7NodeCounter(4, 1);
  EXPECT_EQ(n.aimed_shot_count, 3) << "a full quota counts no more";
  EXPECT_EQ(NextPendingTarget(), -1);
  AdjustTask7NodeCounter(4, 0);
  EXPECT_EQ(n.aimed_shot_count, 2);
  EXPECT_EQ(n.aimed_shot_limit, 2);
  EXPECT_NE(n.flags & kNodeFullyLocked, 0u) << "still fully locked";
  EXPECT_EQ(NextPendingTarget(), -1);
  AdjustTask7NodeCounter(4, 0);
  AdjustTask7NodeCounter(4, 0);
  EXPECT_EQ(n.aimed_shot_count, 0);
  EXPECT_EQ(n.aimed_shot_limit, 0);
  AdjustTask7NodeCounter(4, 0);
  EXPECT_EQ(n.aimed_shot_limit, 0) << "nothing below 0";
}

// The values are 5, 2, 2 and 0. Node 4 has the smallest but is fully locked, so it is passed over,
// and the tie at 2 goes to node 3, locked after node 2.
TEST_F(NodeAccessorsTest, SelectionTakesTheSmallestValueAndTheLastOfEqualsAndClosingCuts) {
  Task7Node& a = Node(1);
  Task7Node& b = Node(2);
  Task7Node& c = Node(3);
  Task7Node& full = Node(4);
  test::LockLiveNode(a, 3, 5);
  test::LockLiveNode(b, 3, 2);
  test::LockLiveNode(c, 3, 2);
  test::LockLiveNode(full, 1, 0);
  full.aimed_shot_count = 1;
  full.flags = full.flags | kNodeFullyLocked;
  EXPECT_EQ(NextPendingTarget(), 3) << "the later of two equal values";
  // Closing cuts each open limit to the shots already counted: node 1 goes from 3 to 0, node 2
  // from 3 to 1. It does not set the fully locked flag, so the second close finds the same three
  // nodes again, yet none has a shot left to offer.
  b.aimed_shot_count = 1;
  EXPECT_EQ(DropPendingLocks(), 3) << "the fully locked one is left";
  EXPECT_EQ(a.aimed_shot_limit, 0);
  EXPECT_EQ(b.aimed_shot_limit, 1);
  EXPECT_EQ(b.flags & kNodeFullyLocked, 0u);
  EXPECT_EQ(DropPendingLocks(), 3) << "a second close changes them again";
  EXPECT_EQ(NextPendingTarget(), -1);
}

TEST_F(NodeAccessorsTest, ScanFlagWritersDamageAndClassCodes) {
  Node(10, kDescriptorObjective);
  Task7Node& plain = Node(11);
  plain.kind = 29;
  Task7Node& gone = Node(12, kDescriptorObjective);
  gone.flags = gone.flags | kNodeRemovalPending;
  Node(13, kDescriptorObjective | kDescriptorUntallied);
  Task7Node& flagged = Node(14, kDescriptorObjective);
  flagged.flags = flagged.flags | kNodeLinkedUntallied;
  GuestPtr<be_i32> out = Ints();
  out[0] = -9;
  EXPECT_EQ(ScanTask7NodeList(0, out), 0);
  EXPECT_EQ(int32_t{out[0]}, -9) << "max 0 writes nothing";
  // Node 12 lies between 10 and 13 but is pending removal, so 13 takes the second place. With room
  // for 8 the scan finds 10, 13 and 14.
  EXPECT_EQ(ScanTask7NodeList(2, out), 2);
  EXPECT_EQ(int32_t{out[1]}, 13);
  EXPECT_EQ(ScanTask7NodeList(8, out), 3);

  SetTask7AllNodesFlag20(3);
  EXPECT_NE(plain.flags & kNodeStepsSuppressed, 0u);
  SetTask7AllNodesFlag20(2);
  EXPECT_EQ(plain.flags & kNodeStepsSuppressed, 0u) << "bit 0 only";
  SetTask7Kind29NodesFlag1000(1);
  EXPECT_NE(plain.flags & kNodeLoopingSpawner, 0u);
  EXPECT_EQ(flagged.flags & kNodeLoopingSpawner, 0u);

  // Strength stops at 0 (5 - 8) while the damage total takes the full 8. Negative damage adds
  // strength, here 0 to 2.
  plain.strength = 5;
  EXPECT_EQ(DamageTask7Node(11, 8), 1);
  EXPECT_EQ(plain.strength, 0);
  EXPECT_EQ(plain.damage_taken, 8);
  DamageTask7Node(11, -2);
  EXPECT_EQ(plain.strength, 2);

  EXPECT_EQ(GetTask7NodeClassCode(11), 0);
  // Nodes 13 and 14 are objective nodes too, so their codes 1 and 3 show that the untallied
  // descriptor flag and the linked flag each win over the plain objective code 2.
  EXPECT_EQ(GetTask7NodeClassCode(13), 1);
  EXPECT_EQ(GetTask7NodeClassCode(10), 2);
  EXPECT_EQ(GetTask7NodeClassCode(14), 3);
  EXPECT_EQ(GetTask7NodeClassCode(99), -1);
}

TEST_F(NodeAccessorsTest, TheFlagUpdateTalliesOnceAndSwitchingOffReleasesTheLock) {
  Task7Node& n = Node(5, kDescriptorObjective);
  // The tally is armed by this flag and the first update clears it, so the second update changes
  // the marks without placing another target.
  n.flags = n.flags | kNodeUntallied;
  UpdateTask7NodeFlags(5, 1);
  UpdateTask7NodeFlags(5, 2);
  EXPECT_EQ(PayoutOf(0), Payout{.placed = 1}) << "one target placed, once";
  EXPECT_EQ(n.flags & (kNodeMarked | kNodeMarkerVariant | kNodeUntallied), kNodeMarked | kNodeMarkerVariant);
  UpdateTask7NodeFlags(5, 0);
  EXPECT_EQ(n.flags & (kNodeMarked | kNodeMarkerVariant), kNodeMarkerVariant) << "mode 0 leaves 0x4";

  test::LockLiveNode(n, 2, 7);
  // Switching off sets the marker's `remove` field and drops the node's link to it; the record
  // itself can still be read afterwards.
  const uint32_t marker = test::LooseLockMarker();
  n.linked_record = marker;
  SetTask7NodeEnabled(5, 0);
  EXPECT_NE(n.flags & kNodeSwitchedOff, 0u);
  EXPECT_EQ(n.flags & kNodeLocked, 0u);
  EXPECT_EQ(n.aimed_shot_limit, 0);
  EXPECT_EQ(n.selection_value, 0);
  EXPECT_EQ(n.linked_record, 0u);
  EXPECT_EQ(GuestRecord<score::HolderEntry>(marker)->remove, 1u) << "the lock marker is asked to go";
  SetTask7NodeEnabled(5, 1);
  EXPECT_EQ(n.flags & kNodeSwitchedOff, 0u);
}

TEST_F(NodeAccessorsTest, TheTrackedNodesStates) {
  Task7Node& n = Node(6);
  test::SetVec3(n.position, {1, 2, 3});
  work_->tracked_node = GuestPtrTo(&n).address();
  const GuestPtr<be_f32> f = Floats();
  struct Case {
    uint32_t motion;
    int32_t state;
  };
  // As the cases show, 0x80000000 is needed for a state other than 0. With 0x00800000 the state is
  // 10, or 11 once 0x20000000 is added; without it, 20, or 21 with 0x04000000. Adding 0x10000000
  // gives 0 again.
  for (const Case& c : {Case{0x00800000, 0}, Case{0x80800000, 10}, Case{0x80000000 | 0x04000000, 21},
                        Case{0x80000000, 20}, Case{0x80800000 | 0x20000000, 11}, Case{0x80000000 | 0x10000000, 0}}) {
    n.motion_block.motion_flags = c.motion;
    EXPECT_EQ(GetTask7TrackedNodeState(f), c.state) << std::hex << c.motion;
  }
  // Each step builds on the one before: state 10, a refused write, then 11, then 0.
  n.motion_block.motion_flags = 0x80800000;
  SetTask7TrackedNodeBits60();
  EXPECT_EQ(n.motion_block.motion_flags, 0x80800000u) << "needs 0x00800000 clear";
  SetTask7TrackedNodeBit20();
  EXPECT_EQ(GetTask7TrackedNodeState(f), 11);
  SetTask7TrackedNodeBits18();
  EXPECT_EQ(GetTask7TrackedNodeState(f), 0);
  EXPECT_EQ(float{f[2]}, 3.0f);
}

}  // namespace
}  // namespace korvend::nodes
