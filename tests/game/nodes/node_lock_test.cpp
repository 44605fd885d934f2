// The lock-on: a lock taken under the reticle with the unit hits left as
// its limit and the marker's cue, the marker's count, the release tests and
// their order, and the lock points' world places with the guarded index.

#include "presentation_fixture.h"

#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/sound_calls.h"
#include "game/math/view_projection.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_lock.h"
#include "game/nodes/node_lock_points.h"
#include "game/nodes/node_pass.h"
#include "game/score/object_holder_task.h"
#include "game/tasks/task_manager.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::nodes {
namespace {

// Drives the lock-on through UpdateNodeLock and TryLockNode, then reads the node's flags, shot
// limit, point index and marker. Live builds a node in front of the view, and AimAt moves the
// player's one reticle onto a lock point, so it has to run right before the lock attempt it is
// meant for. The nodes share one point list built in SetUp. Markers belong to task 9 and are
// reached through the node's linked_record, which is why that task is created and initialised
// before a lock is taken.
class NodeLockTest : public test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    work_->reference_screen_point[2] = 0.0f;
    tasks::gFrameTimer->step_factor = 60.0f;
    saved_unit_ = actors::ActorKindTableEntry(2).base_value;
    // A unit of 2 makes the expected limits easy to derive: the hits left are the strength divided
    // by 2, rounded up.
    actors::ActorKindTableEntry(2).base_value = 2;
    Player().state = 2;
    Player().mode_b = 2;  // the plain reticle mode keeps an off-screen lock
    // Task 9 holds the markers the locks make.
    ASSERT_EQ(score::CreateObjectHolderTask(0), 1u);
    // Runs the init by hand instead of waiting for a task pass, so the holder is ready when the
    // first lock asks for a marker.
    tasks::RunTaskInitNow(tasks::TaskPtr(*score::gObjectHolderTask));
    korvend::test::ResetCueRequests();
    // Room for two real points and the end record, whose tag of -1 stops the walk over the list.
    points_ = core::OperatorNew(3 * sizeof(NodeLockPoint));
    NodeLockPoint* p = GuestRecord<NodeLockPoint>(points_);
    p[0] = NodeLockPoint{};
    p[0].tag = 0;
    p[0].point[1] = 1.0f;
    p[0].radius = 1.0f;
    // The copy has to follow the fills above, since the second point takes its tag, height and
    // radius from the first and differs only in x.
    p[1] = p[0];
    p[1].point[0] = 30.0f;
    p[2] = NodeLockPoint{};
    p[2].tag = -1;
  }
  void TearDown() override {
    actors::ActorKindTableEntry(2).base_value = saved_unit_;
    PresentationTest::TearDown();
  }
  Task7Node& Live(int32_t strength) {
    Task7Node& n = *AddTask7Node(*work_);
    n.flags = kNodeInUse | kNodeActive;
    n.kind = 5;
    n.strength = strength;
    n.position[2] = -40.0f;
    // Set by hand to match the position, because the tests call the lock functions directly; a
    // test that changes only this depth leaves the aim untouched.
    n.screen_position[2] = -40.0f;
    n.display_scale = 1.0f;
    n.size_factor = 1.0f;
    // Indices 0, 5, 10 and 15 are the diagonal of the 4x4 matrix.
    for (int i = 0; i < 16; i += 5) n.world_matrix[i] = 1.0f;
    n.points = points_;
    return n;
  }
  // The reticle placed on the node's lock point `i` as the craft's update places it.
  void AimAt(const Task7Node& n, int32_t i) {
    WorldLockPoint w{};
    ASSERT_EQ(GetNodeLockPoint(n, i, &w), 1);
    // 32 bytes hold two groups of four floats: the world point goes in at the first, and the
    // projected point comes out at the second, 16 bytes on.
    GuestStackScratch s(32);
    be_f32* p = s.as<be_f32>();
    for (int a = 0; a < 3; ++a) p[a] = w.point[a];
    math::ViewProjectPoint(GuestPtrTo(p), GuestPtrTo(p + 4));
    Player().reticle_offset[0] = p[4];
    Player().reticle_offset[1] = p[5];
  }
  static const score::HolderEntry& Marker(const Task7Node& n) {
    // Valid only while linked_record is nonzero, so callers assert that first; a release sets it
    // to 0.
    return *GuestRecord<score::HolderEntry>(n.linked_record);
  }
  static std::vector<int32_t> Cues() { return korvend::test::PendingCues(); }

  int32_t saved_unit_ = 0;
  uint32_t points_ = 0;
};

TEST_F(NodeLockTest, TheLimitIsTheUnitHitsLeftAndTheMarkerCueFollowsIt) {
  struct Case {
    int32_t strength, limit, cue;
  };
  // With a unit of 2, strength 7 needs 4 hits and is capped at 3, strength 3 needs 2, and strength
  // 1 needs 1. Each limit has its own cue.
  for (const Case& c : {Case{7, 3, 0x10077}, Case{3, 2, 0x10078}, Case{1, 1, 0x100CB}}) {
    korvend::test::ResetCueRequests();
    Task7Node& n = Live(c.strength);
    AimAt(n, 0);
    UpdateNodeLock(n);
    EXPECT_NE(n.flags & kNodeLocked, 0u) << c.strength;
    EXPECT_EQ(n.aimed_shot_limit, c.limit) << c.strength;
    EXPECT_EQ(n.point_index, 0);
    EXPECT_NE(n.linked_record, 0u) << "task 9 made the marker";
    EXPECT_EQ(Cues(), std::vector<int32_t>{c.cue}) << c.strength;
    // Relocking is refused once u no longer exceeds the limit (7 leaves 4 over 3).
    EXPECT_EQ(TryLockNode(n), c.strength == 7 ? 0 : -1) << c.strength;
  }
}

TEST_F(NodeLockTest, TheSecondPointUnderTheReticleTakesTheLock) {
  Task7Node& n = Live(4);
  AimAt(n, 1);
  // The return value is the index of the point that was hit, or -1 when no lock is taken.
  EXPECT_EQ(TryLockNode(n), 1);
  Task7Node& none = Live(4);
  // This node stands where the first one does and the reticle has not moved, so only the missing
  // list can refuse the lock.
  none.points = 0u;  // no points: no cursor lock
  EXPECT_EQ(TryLockNode(none), -1);
}

TEST_F(NodeLockTest, TheMarkerShowsTheShotsLeftCappedAtThree) {
  Task7Node& n = Live(20);
  AimAt(n, 0);
  UpdateNodeLock(n);
  ASSERT_EQ(n.aimed_shot_limit, 3);
  ASSERT_NE(n.linked_record, 0u);
  EXPECT_EQ(Marker(n).level, 3);
  EXPECT_FLOAT_EQ(Marker(n).world_point[1], 1.0f);
  // Shots left are limit minus count: 5 - 1 = 4 is shown as 3, and further down 3 - 2 = 1 is shown
  // as it is.
  n.aimed_shot_limit = 5;
  n.aimed_shot_count = 1;
  UpdateNodeLock(n);
  EXPECT_EQ(Marker(n).level, 3);
  n.aimed_shot_limit = 3;
  n.aimed_shot_count = 2;
  UpdateNodeLock(n);
  EXPECT_EQ(Marker(n).level, 1);
}

TEST_F(NodeLockTest, TheCountdownReleasesOnlyANodeNotFullyLocked) {
  Task7Node& n = Live(4);
  AimAt(n, 0);
  UpdateNodeLock(n);
  // The first update counts this down to 0 but the fully locked flag holds the lock; once the flag
  // is cleared, the next update releases it.
  n.selection_value = 1;
  n.flags = n.flags | kNodeFullyLocked;
  UpdateNodeLock(n);
  EXPECT_NE(n.flags & kNodeLocked, 0u);
  EXPECT_EQ(n.selection_value, 0);
  n.flags = n.flags & ~kNodeFullyLocked;
  // Kept before the release zeroes the link; the record can still be read afterwards because its
  // removal is only requested.
  const uint32_t marker = n.linked_record;
  ASSERT_NE(marker, 0u);
  Player().reticle_offset[0] = 1.0e6f;  // no relock in the same frame
  UpdateNodeLock(n);
  EXPECT_EQ(n.flags & (kNodeLocked | kNodeFullyLocked), 0u);
  EXPECT_EQ(n.aimed_shot_limit, 0);
  EXPECT_EQ(n.linked_record, 0u);
  EXPECT_EQ(GuestRecord<score::HolderEntry>(marker)->remove, 1u) << "the marker is asked to go";
}

TEST_F(NodeLockTest, PassingTheViewPlaneReleasesAfterTheSightTest) {
  Task7Node& n = Live(4);
  AimAt(n, 0);
  UpdateNodeLock(n);
  ASSERT_NE(n.flags & kNodeLocked, 0u);
  // Cleared first, so the 1 read back shows the sight test ran in the same update that dropped the
  // lock.
  gNodeScratchA = 0;
  n.screen_position[2] = 1.0f;
  UpdateNodeLock(n);
  EXPECT_EQ(gNodeScratchA, 1);
  EXPECT_EQ(n.flags & kNodeLocked, 0u);
}

TEST_F(NodeLockTest, OnlyThePlainReticleModeKeepsALockOutOfView) {
  for (int32_t mode : {2, 0}) {
    Player().mode_b = mode;
    Task7Node& n = Live(4);
    AimAt(n, 0);
    UpdateNodeLock(n);
    ASSERT_NE(n.flags & kNodeLocked, 0u) << mode;
    // Saved for the restore after the update: the second mode's node must be in view again to take
    // its lock.
    const float near = views::CurrentView()->near_dist;
    korvend::test::CullEverySphere();  // the node leaves the view
    UpdateNodeLock(n);
    views::CurrentView()->near_dist = near;
    EXPECT_EQ((n.flags & kNodeLocked) != 0u, mode == 2) << mode;
  }
}

TEST_F(NodeLockTest, NoLockBeyondTheDepthWindowOrWithShotsUnderWayOrWithoutTheReticle) {
  Task7Node& near = Live(4);
  // AimAt works from the world position, so the reticle is still on the point and the depth is the
  // only reason for refusal.
  near.screen_position[2] = -5.0f;  // inside the margin beyond the player
  AimAt(near, 0);
  EXPECT_EQ(TryLockNode(near), -1);
  Task7Node& busy = Live(4);
  busy.aimed_shot_count = 1;
  AimAt(busy, 0);
  EXPECT_EQ(TryLockNode(busy), -1);
  Task7Node& idle = Live(4);
  AimAt(idle, 0);
  // Changed after aiming and in the last case, since the player record is shared by all three
  // nodes.
  Player().state = 1;
  EXPECT_EQ(TryLockNode(idle), -1);
}

TEST_F(NodeLockTest, LockPointsInWorldSpaceAndTheGuardedIndex) {
  Task7Node& n = Live(4);
  n.position[0] = 10.0f;
  n.display_scale = 2.0f;
  // A quarter turn about y: node x goes to world -z.
  for (int i = 0; i < 16; ++i) n.world_matrix[i] = 0.0f;
  // World x takes node z and world z takes minus node x. Point 1 at x 30 therefore lands at x 10 +
  // 0 and z -40 - 30 = -70; the display scale of 2 doubles its radius but not its distance.
  n.world_matrix[2] = 1.0f;
  n.world_matrix[5] = 1.0f;
  n.world_matrix[8] = -1.0f;
  n.world_matrix[15] = 1.0f;
  WorldLockPoint out[12]{};
  EXPECT_EQ(GetNodeLockPoints(n, out, 0), 0);
  EXPECT_EQ(GetNodeLockPoints(n, out, 12), 2);
  EXPECT_FLOAT_EQ(out[1].point[0], 10.0f);
  EXPECT_FLOAT_EQ(out[1].point[2], -40.0f - 30.0f);
  EXPECT_FLOAT_EQ(out[1].radius, 2.0f);
  // An index outside the two points still returns 1, with the node's own position and a radius of
  // 0, so a return of 1 does not prove that a lock point was found.
  for (int32_t index : {-1, 2, 5}) {
    WorldLockPoint w{};
    EXPECT_EQ(GetNodeLockPoint(n, index, &w), 1) << index;
    EXPECT_FLOAT_EQ(w.point[0], 10.0f) << index;
    EXPECT_FLOAT_EQ(w.radius, 0.0f) << index;
  }
  n.points = 0u;
  WorldLockPoint w{};
  EXPECT_EQ(GetNodeLockPoint(n, 0, &w), 1);
  EXPECT_FLOAT_EQ(w.point[2], -40.0f);
  EXPECT_EQ(GetNodeLockPoint(n, 0, nullptr), 0);
  EXPECT_EQ(GetNodeLockPoints(n, out, 12), 0);
}

}  // namespace
}  // namespace korvend::nodes
