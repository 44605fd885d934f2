// The frame end: the census and the two status bits, the clearance comment,
// the sweep of retired nodes and the locked-node list.

#include "node_fixture.h"

#include "game/camera/effects/overlay_effect_task.h"
#include "game/math/random_numbers.h"
#include "game/nodes/node_census.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_release.h"
#include "platform/crt/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::nodes {
namespace {

// Builds node lists out of bare flags, runs the census or the whole frame end, and reads the
// counts, status bits and locked list from the work area. Each FinishNodeFrame call is one frame
// and leaves its counts for the next, so within a test the order of the calls is part of what is
// tested.
class NodeCensusTest : public test::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    work_ = &StartTask();
  }
  // These nodes carry no descriptor and are waiting unless kNodeActive is passed in.
  Task7Node& Node(uint32_t flags, int32_t kind = 5) {
    Task7Node& n = *AddTask7Node(*work_);
    n.flags = kNodeInUse | flags;
    n.kind = kind;
    return n;
  }
  // Cuts the flags down to the two status bits, so the bits a test sets itself do not show up in
  // the comparison.
  uint32_t Flags() const { return work_->manager_flags & (kNoBlockers | kScriptComplete); }
  size_t Listed() const {
    size_t n = 0;
    ForEachNode(work_->container, [&](Task7Node&) { ++n; });
    return n;
  }

  NodeManagerWork* work_ = nullptr;
};

TEST_F(NodeCensusTest, TheCountsOfTheLiveNodes) {
  Node(0);                                         // waiting: blocks
  Node(kNodeActive | kNodeRequired);               // active required
  Node(kNodeActive | 0x00040000 | kNodeLocked);    // active exempt, locked
  Node(kNodeActive | kNodeCarrying, kNodeChildKind);  // an active child
  Node(kNodeRequired);                             // waiting required: still blocks
  Node(kNodeActive | kNodeFrameRelative);          // unseen without an objective slot
  TakeNodeCensus(*work_);
  EXPECT_EQ(work_->total_node_count, 5);
  EXPECT_EQ(work_->active_node_count, 3);
  EXPECT_EQ(work_->active_required_count, 1);
  EXPECT_EQ(work_->active_exempt_count, 1);
  EXPECT_EQ(work_->child_node_count, 1);
  // Of the five counted nodes only the active required and the active exempt one do not block. The
  // active child still does, along with both waiting nodes, which leaves 3.
  EXPECT_EQ(work_->blocking_node_count, 5 - 1 - 1);
  EXPECT_EQ(work_->hud_count_a, 2) << "the active ones without 0x400";
  EXPECT_EQ(work_->hud_count_b, 1);
  objectives::SetObjectiveSlotActiveAnswer(1);
  TakeNodeCensus(*work_);
  EXPECT_EQ(work_->total_node_count, 6) << "an active objective slot shows frame-relative nodes";
  Player().flags = player::kPlayerStatus;
  TakeNodeCensus(*work_);
  EXPECT_EQ(work_->hud_count_a, 1) << "under the status flag only locked or shown ones";
}

TEST_F(NodeCensusTest, TheStatusBits) {
  work_->manager_flags = 0u;  // a script not yet at its end
  FinishNodeFrame(*work_);
  EXPECT_EQ(Flags(), kNoBlockers) << "nothing spawned; the end not reached";
  Task7Node& waiting = Node(0);
  FinishNodeFrame(*work_);
  EXPECT_EQ(Flags(), kNoBlockers) << "no record spawned yet, so nothing blocks";
  // From here on waiting nodes count as blockers, since a record has been spawned.
  work_->manager_flags = work_->manager_flags | kRecordSpawned | kScriptEndReached;
  FinishNodeFrame(*work_);
  EXPECT_EQ(Flags(), 0u) << "the waiting node blocks";
  waiting.flags = waiting.flags | kNodeActive | kNodeRequired;
  FinishNodeFrame(*work_);
  EXPECT_EQ(Flags(), kNoBlockers) << "active and not exempt: the script is not complete";
  waiting.flags = waiting.flags | 0x00040000;
  FinishNodeFrame(*work_);
  EXPECT_EQ(Flags(), kNoBlockers | kScriptComplete);
  work_->manager_flags = work_->manager_flags | kHoldCompletion;
  FinishNodeFrame(*work_);
  EXPECT_EQ(Flags(), kNoBlockers);
  // The node is waiting again and kHoldCompletion has not been taken away, so the script counts as
  // complete against both a blocker and the hold.
  waiting.flags = kNodeInUse;
  work_->manager_flags = work_->manager_flags | kForceComplete;
  FinishNodeFrame(*work_);
  EXPECT_EQ(Flags(), kScriptComplete) << "ForceComplete whatever blocks";
}

TEST_F(NodeCensusTest, ARetiredNodeIsCountedInItsSweepFrameAndTheLockListHoldsThirtyTwo) {
  Task7Node& gone = Node(kNodeActive);
  RetireNode(gone);
  std::vector<Task7Node*> locked;
  // 33 locked nodes and the retired one make 34 in the first count. The sweep comes after the
  // count, so the list is down to 33 while the total still says 34. The locked list takes the
  // first 32 in list order and leaves the last one out.
  for (int i = 0; i < 33; ++i) locked.push_back(&Node(kNodeActive | kNodeLocked));
  FinishNodeFrame(*work_);
  EXPECT_EQ(work_->total_node_count, 34);
  EXPECT_EQ(Listed(), 33u);
  EXPECT_EQ(gone.flags & kNodeInUse, 0u);
  EXPECT_EQ(work_->locked_node_count, 32);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(work_->locked_node_list[i], GuestPtrTo(locked[static_cast<size_t>(i)]).address());
  FinishNodeFrame(*work_);
  EXPECT_EQ(work_->total_node_count, 33);
}

TEST_F(NodeCensusTest, TheClearanceCommentRollsAtTheFirstClearanceThenEveryOther) {
  ASSERT_NE(camera::CreateOverlayEffectTask(0), 0u);
  work_->manager_flags = kRecordSpawned;
  Node(0);  // a waiting node keeps blocking
  Task7Node& wave = Node(kNodeActive);
  FinishNodeFrame(*work_);
  RetireNode(wave);
  // The retired node still counts as active here, so the drop from one active node to none is seen
  // only in the next frame.
  FinishNodeFrame(*work_);  // counted in its sweep frame
  EXPECT_EQ(work_->cleared_comment_countdown, 0);
  // Drawing once and seeding again shows the number the frame end will get. This holds only while
  // the comment's roll is the first draw of that frame; an even number shows the comment.
  crt::srand(1);
  const int32_t roll = crt::rand();
  crt::srand(1);
  FinishNodeFrame(*work_);
  EXPECT_EQ(work_->cleared_comment_countdown, 2) << "the countdown starts at 0: the first clearance rolls";
  EXPECT_EQ(camera::FindOverlayEffectWork()->effect_id != 0, roll % 2 == 0);
  FinishNodeFrame(*work_);
  EXPECT_EQ(work_->cleared_comment_countdown, 2) << "no active node went this frame";
}

}  // namespace
}  // namespace korvend::nodes
