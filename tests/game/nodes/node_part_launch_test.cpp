// Nodes with posed parts, launching into a real pool: the mount pose (path
// step, mount angles, the aim's approach and its limits), the tracking
// node's cone, lag and launch, the animated launcher's trigger range and
// launch, and the marker beam that sets the player's mark flag.

#include "tests/game/nodes/node_launch_fixture.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_marker_beam.h"
#include "game/nodes/node_model_pose.h"
#include "game/nodes/node_part_launchers.h"
#include "game/player/player_record_queries.h"
#include "game/scene/model_instance_access.h"
#include "game/tasks/frame_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korvend::nodes::test {
namespace {

using V3 = std::array<float, 3>;
// Flag without which the nodes here pose and step but leave the pool empty; the messages below
// call it 0x1000.
constexpr uint32_t kLaunches = kNodeLoopingSpawner;
constexpr float kQuarterTurn = 90.0f;  // in mount angle units (degrees)

// Fixture for nodes that pose a mount and launch from it. A test may give the test type a mount
// with SetMount, makes a node with PathNode, places the target with Reference, calls a pose or
// update function, and then reads the pose outputs, the node's fields, the pool's actors or the
// cues held. The type's points, its model entry and the reference point are shared state, so the
// call made last before an update is the one that counts.
class NodePartLaunchTest : public NodeLaunchFixture {
 protected:
  void SetUp() override {
    NodeLaunchFixture::SetUp();
    // The plain mode test writes this global rate, so the value found here goes back in TearDown
    // and the write does not outlive its test.
    saved_rate_ = tasks::gFrameTimer->rate_factor;
  }
  void TearDown() override {
    tasks::gFrameTimer->rate_factor = saved_rate_;
    NodeLaunchFixture::TearDown();
  }

  // The test type's model: one mode-0 node with the mount key, its
  // translation and angles.
  static void SetMount(int32_t key, V3 translation, V3 angles) {
    // Room for the one mount node and the end marker behind it.
    const uint32_t nodes = core::OperatorNew(2 * sizeof(scene::SpriteModelNode));
    scene::SpriteModelNode* n = GuestRecord<scene::SpriteModelNode>(nodes);
    // Zeroing both records gives the fields that are not set below a known value; the cast to void
    // keeps compilers from warning about memset on a class type.
    std::memset(static_cast<void*>(n), 0, 2 * sizeof(scene::SpriteModelNode));
    n[0].element = 0;
    n[0].node_id = static_cast<uint32_t>(key);
    for (int i = 0; i < 3; ++i) {
      n[0].translation[i] = translation[static_cast<size_t>(i)];
      n[0].angles[i] = angles[static_cast<size_t>(i)];
    }
    // The list carries no count, so whoever walks it relies on this second element to stop.
    n[1].element = scene::kSpriteModelNodeListEnd;
    const uint32_t model = core::OperatorNew(sizeof(scene::SpriteModel));
    std::memset(GuestRecord<uint8_t>(model), 0, sizeof(scene::SpriteModel));
    GuestRecord<scene::SpriteModel>(model)->lists[0] = nodes;
    // The entry belongs to the type, not to a node: a second SetMount in the same test replaces
    // the first one's model for that type.
    scene::ModelInstanceTypeEntry& entry = (*scene::ModelInstanceTypeTable)[kTestType];
    entry.default_model = model;
    entry.variant_table = 0u;
  }
  // A node of the test type at (0, 0, -20), its position matching its
  // matrix, with a path through these points and a second list.
  Task7Node& PathNode(int32_t kind, const std::vector<V3>& path = {{0, 0, 0}, {1, 0, 0}}) {
    // A step moves path_index on before it reads the point, so with the default path the first
    // step from index 0 takes (1, 0, 0). With a single point the index wraps back to 0 and that
    // point is used.
    SetTestPoints(PointList(path), PointList({{0, 0, 0}}), 0u);
    Task7Node& n = TestTypeNode(kind);
    n.position[2] = -20.0f;
    return n;
  }
  // Writes the shared reference point and returns its guest address. The pose tests pass that
  // address on as the aim target; the update tests drop the result, because the write alone
  // changes what UpdateTrackingNode sees.
  uint32_t Reference(V3 at) {
    for (int i = 0; i < 3; ++i) nodes_->reference_point[i] = at[static_cast<size_t>(i)];
    return GuestPtrTo(&nodes_->reference_point[0]).address();
  }
  // Three floats of scratch for a pose output, filled with a marker value.
  uint32_t Out(float fill = 7.0f) {
    // Twelve bytes are three 4-byte floats. No pose in these tests comes out as (7, 7, 7), so
    // finding the marker afterwards means that nothing was written.
    const uint32_t out = core::OperatorNew(12);
    for (int i = 0; i < 3; ++i) GuestRecord<be_f32>(out)[i] = fill;
    return out;
  }
  static V3 Read(uint32_t v) { return {GuestRecord<be_f32>(v)[0], GuestRecord<be_f32>(v)[1], GuestRecord<be_f32>(v)[2]}; }
  static void ExpectNear(const V3& a, const V3& b) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "component " << i;
  }
  // The casts give unsigned values that compare with the hexadecimal cue literals without mixing
  // signs.
  static std::vector<uint32_t> StartedCues() {
    std::vector<uint32_t> out;
    for (const int32_t cue : korvend::test::HeldCues()) out.push_back(static_cast<uint32_t>(cue));
    return out;
  }

  float saved_rate_ = 0.0f;
};

// The step is the gain's share of the distance, raised to the minimum but not past the target,
// then cut to the maximum. From 0 toward 1 at gain 0.1 the share is 0.1 and becomes 0.5; toward
// 0.2 a step of 0.5 would overshoot, so the result is 0.2. From 0 toward 100 at gain 0.5 the share
// of 50 is cut to 4.
TEST_F(NodePartLaunchTest, ApproachValueMovesByTheGainWithinItsLimits) {
  struct Case {
    float current, target, gain, minimum, maximum, want;
    const char* what;
  };
  const Case cases[] = {
      {0.0f, 10.0f, 0.25f, 0.0f, 0.0f, 2.5f, "no limits: the gain's share"},
      {0.0f, 10.0f, 0.25f, -1.0f, -1.0f, 2.5f, "limits at or below zero do not apply"},
      {0.0f, 1.0f, 0.1f, 0.5f, 0.0f, 0.5f, "rising: at least the minimum step"},
      {0.0f, 0.2f, 0.1f, 0.5f, 0.0f, 0.2f, "rising: the minimum step stops on the target"},
      {0.0f, -1.0f, 0.1f, 0.5f, 0.0f, -0.5f, "falling: at least the minimum step"},
      {0.0f, -0.2f, 0.1f, 0.5f, 0.0f, -0.2f, "falling: the minimum step stops on the target"},
      {3.0f, 3.0f, 0.1f, 0.5f, 0.0f, 3.0f, "on the target it stays"},
      {0.0f, 100.0f, 0.5f, 0.5f, 4.0f, 4.0f, "the maximum step wins"},
      {0.0f, -100.0f, 0.5f, 0.5f, 4.0f, -4.0f, "the maximum step keeps the sign"},
  };
  for (const Case& c : cases) {
    // Exact comparison works because each wanted value is a limit, the target itself, or 2.5,
    // which a float holds exactly.
    EXPECT_EQ(ApproachValue(c.current, c.target, c.gain, c.minimum, c.maximum), c.want) << c.what;
  }
}

TEST_F(NodePartLaunchTest, WithoutAPathHeaderThePoseAnswers0AndLeavesTheAim) {
  // No path, no second list and no header word: the pose has to find this out before it touches
  // the aim.
  SetTestPoints(0u, 0u, 0u, true);
  Task7Node& n = TestTypeNode(9);
  n.part_pitch = 0.25f;
  n.part_yaw = -0.5f;
  // The target is well off to the side and both angles start away from zero, so aiming before the
  // path check would show in one of them.
  const uint32_t target = Reference({50, 50, 0});
  for (int32_t mode : {kPosePlainMode, kPosePathMode}) {
    EXPECT_EQ(PoseNodeModel(n, mode, target, Out(), Out()), 0u);
  }
  EXPECT_EQ(n.part_pitch, 0.25f);
  EXPECT_EQ(n.part_yaw, -0.5f);
}

TEST_F(NodePartLaunchTest, PlainModeTurnsTheAimButNeverStepsOrWrites) {
  // The last check counts three full maximum steps, which holds for a frame factor of 1.
  tasks::gFrameTimer->rate_factor = 1.0f;
  Task7Node& n = PathNode(17);
  const uint32_t point = Out(), direction = Out();
  const uint32_t target = Reference({100, 0, -20});  // to the node's right
  // From (0, 0, -20) the target is a quarter turn off the forward axis, too far to reach in three
  // frames, so each frame is cut to the maximum step. The answer stays 0 because plain mode hands
  // out no point.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(PoseNodeModel(n, kPosePlainMode, target, point, direction), 0u);
  EXPECT_NE(n.part_yaw, 0.0f) << "turned toward the target";
  EXPECT_EQ(n.path_index, 0);
  EXPECT_EQ(Read(point), (V3{7, 7, 7}));
  EXPECT_EQ(Read(direction), (V3{7, 7, 7}));
  // The turn is rate-limited: three frames of the maximum step.
  EXPECT_FLOAT_EQ(std::fabs(n.part_yaw), 3 * *kNodeAimMaximumRate);
}

TEST_F(NodePartLaunchTest, PathModeAdvancesWhenTheTimerRunsOutAndHandsOutTheMountedPoint) {
  SetMount(49, {0, 2, 0}, {0, 0, 0});
  Task7Node& n = PathNode(14, {{0, 0, 0}, {1, 0, 0}, {0, 0, -3}});
  const uint32_t point = Out(), direction = Out();
  // The timer is counted down before it is tested: 2 becomes 1 and the call answers 0, then 1 runs
  // out and the second call steps.
  n.path_timer = 2.0f;
  EXPECT_EQ(PoseNodeModel(n, kPosePathMode, 0u, point, direction), 0u) << "the timer still runs";
  EXPECT_EQ(n.path_timer, 1.0f);
  EXPECT_EQ(Read(point), (V3{7, 7, 7}));
  EXPECT_EQ(PoseNodeModel(n, kPosePathMode, 0u, point, direction), 1u);
  EXPECT_EQ(n.path_index, 1);
  // Path point 1 (1, 0, 0), plus the mount's (0, 2, 0), plus the node's z of -20.
  ExpectNear(Read(point), {1, 2, -20});
  EXPECT_EQ(Read(direction), (V3{0, 0, -1})) << "base-valued mount angles leave the matrix unrotated";
  // The timer is not re-armed: every later call steps again, and wraps.
  EXPECT_EQ(PoseNodeModel(n, kPosePathMode, 0u, point, direction), 1u);
  // Path point 2 has z -3, which gives -20 - 3 = -23.
  ExpectNear(Read(point), {0, 2, -23});
  EXPECT_EQ(PoseNodeModel(n, kPosePathMode, 0u, point, direction), 1u);
  // Index 2 was the last of three points, so the step wraps to 0.
  EXPECT_EQ(n.path_index, 0);
}

TEST_F(NodePartLaunchTest, TheMountTurnsOnlyAboutTheAxesWhoseAnglesAreSet) {
  // Key 48 is the fallback when the type has no 49.
  SetMount(48, {0, 0, 0}, {0, 0, kQuarterTurn});
  Task7Node& n = PathNode(14, {{1, 0, 0}});
  const uint32_t point = Out(), direction = Out();
  ASSERT_EQ(PoseNodeModel(n, kPosePathMode, 0u, point, direction), 1u);
  EXPECT_EQ(Read(direction), (V3{0, 0, -1})) << "a turn about z keeps the forward axis";
  // The path point (1, 0, 0) turns to (0, 1, 0) or (0, -1, 0); the absolute value accepts either
  // direction of turn.
  EXPECT_NEAR(std::fabs(Read(point)[1]), 1.0f, 1e-4f) << "the point turns into y";
  EXPECT_NEAR(Read(point)[0], 0.0f, 1e-4f);

  // This replaces the key 48 model in the type's entry, so the second half finds key 49.
  SetMount(49, {0, 0, 0}, {0, kQuarterTurn, 0});
  // The path point is the origin here, which leaves only the direction to show the turn.
  Task7Node& m = PathNode(14, {{0, 0, 0}});
  ASSERT_EQ(PoseNodeModel(m, kPosePathMode, 0u, point, direction), 1u);
  EXPECT_NEAR(std::fabs(Read(direction)[0]), 1.0f, 1e-4f) << "a turn about y turns the forward axis into x";
  EXPECT_NEAR(Read(direction)[2], 0.0f, 1e-4f);
}

TEST_F(NodePartLaunchTest, ATrackingNodeWithTheReferenceBehindNeitherPosesNorLaunchesButFires) {
  Task7Node& n = PathNode(9);
  n.flags = n.flags | kLaunches | kNodeFireTimer;
  // The node stands at z -20 and faces -z, so z 100 is behind it.
  Reference({0, 0, 100});
  UpdateTrackingNode(n);
  EXPECT_EQ(n.path_index, 0) << "no pose";
  // The fire timer runs in this test too, so the loop rules out kind 5 instead of asking for an
  // empty pool.
  for (uint32_t a : Actors()) EXPECT_NE(actors::NodeAt(a).spawn.kind_index, 5) << "no tracking launch";
  EXPECT_EQ(n.flags & kNodePathLaunched, 0u);
  // The timer went from 0 to this interval. The same constant is part of the beam's reach in the
  // steering test below, so a change to it moves both.
  EXPECT_EQ(n.fire_timer, *kNodeCrossingMargin) << "the fire timer ran";
  EXPECT_EQ(n.one_shot_voice, 0u);
  for (uint32_t cue : StartedCues()) EXPECT_NE(cue, 0x10117u) << "no voice";
}

TEST_F(NodePartLaunchTest, ATrackingNodeAimsItsLagAndLaunchesKind5WithItsVoice) {
  Task7Node& n = PathNode(9);
  n.flags = n.flags | kLaunches;
  Reference({40, 10, -120});
  UpdateTrackingNode(n);
  const float rate = *kNodeTrackingFollowRate;
  // From the node to the reference is (40, 10, -100). The offset starts at 0, so x and y take the
  // follow rate's share of 40 and 10 in the first update, while z takes the whole -100.
  EXPECT_FLOAT_EQ(n.pair_offset[0], 40.0f * rate);
  EXPECT_FLOAT_EQ(n.pair_offset[1], 10.0f * rate);
  EXPECT_EQ(n.pair_offset[2], -100.0f) << "z is set directly";
  ASSERT_EQ(Actors().size(), 1u);
  EXPECT_EQ(Newest().kind_index, 5);
  EXPECT_NE(n.flags & kNodePathLaunched, 0u);
  EXPECT_EQ(n.last_launch_kind, 5);
  // The pose stepped the path from 0 to 1 before the launch, so the launch is recorded for point
  // 1.
  EXPECT_EQ(n.last_launch_point, 1);
  EXPECT_EQ(n.path_timer, *kNodeLoopGainA);
  ASSERT_NE(n.one_shot_voice, 0u);
  EXPECT_EQ(audio::VoiceAt(n.one_shot_voice).cue, 0x10117);
  EXPECT_EQ(StartedCues(), std::vector<uint32_t>{0x10117u});
  // The node step clears 0x40 before each update: with the reference behind
  // nothing launches and the voice (given back meanwhile) does not start.
  n.flags = n.flags & ~kNodePathLaunched;
  n.one_shot_voice = 0u;
  Reference({0, 0, 100});
  UpdateTrackingNode(n);
  // The first start is still in the list, so a size of 1 means no second one was added.
  EXPECT_EQ(StartedCues().size(), 1u);
  EXPECT_EQ(n.one_shot_voice, 0u);
}

TEST_F(NodePartLaunchTest, TrackingState6PosesWithoutAimAndFlag20StopsAfterThePose) {
  Task7Node& n = PathNode(9);
  n.behaviour_state = 6;
  Reference({0, 0, 100});  // behind, and 0x1000 clear
  // A nonzero yaw that no aim would leave exactly as it is.
  n.part_yaw = 0.125f;
  UpdateTrackingNode(n);
  EXPECT_EQ(n.path_index, 1) << "posed along the path";
  EXPECT_EQ(n.part_yaw, 0.125f) << "without aim";
  EXPECT_TRUE(Actors().empty()) << "a launch still needs 0x1000";

  // The second node shares the pool and the cue list with the first; the empty checks below work
  // because the first node left both empty.
  Task7Node& m = PathNode(9);
  m.flags = m.flags | kLaunches | kNodeFireTimer | kNodeStepsSuppressed;
  Reference({0, 0, -120});
  UpdateTrackingNode(m);
  EXPECT_EQ(m.path_index, 1) << "the pose is still built";
  EXPECT_TRUE(Actors().empty());
  // A timer that had run would hold its new interval, as in the test with the reference behind.
  EXPECT_EQ(m.fire_timer, 0.0f) << "no fire timer";
  EXPECT_TRUE(StartedCues().empty());
}

TEST_F(NodePartLaunchTest, ALauncherInsideItsTriggerRangeOnlyStampsTheTime) {
  Task7Node& n = PathNode(14);
  n.flags = n.flags | kLaunches;
  n.trigger_range = 50.0f;
  n.reference_distance = 40.0f;
  n.age = 10.0f;
  n.frame_step = 1.0f;
  n.part_pitch_offset = 3.0f;
  UpdateAnimatedLauncherNode(n);
  // Age 10 plus this frame's step of 1: the stamp is the time at the frame's end.
  EXPECT_EQ(n.in_range_time, 11.0f);
  EXPECT_EQ(n.part_pitch_offset, 0.0f) << "the offsets follow the animation (none without 0x100)";
  EXPECT_EQ(n.path_index, 0);
  EXPECT_TRUE(Actors().empty());
  // 60 against a range of 50: the same node, now outside, goes on to the pose and the launch.
  n.reference_distance = 60.0f;
  UpdateAnimatedLauncherNode(n);
  ASSERT_EQ(Actors().size(), 1u) << "outside the range it launches";
  EXPECT_EQ(Newest().kind_index, 4);
  EXPECT_EQ(n.path_timer, *kNodeLauncherReArm);
  EXPECT_EQ(StartedCues(), std::vector<uint32_t>{0x10015u});
}

TEST_F(NodePartLaunchTest, ALauncherWithoutLaunchesFollowsItsPathAndARefusalStepsAgain) {
  Task7Node& n = PathNode(14, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  n.reference_distance = 1000.0f;
  // Only a launch arms the path timer. It stays at 0 here, so each update steps: 0 to 1, then 1 to
  // 2.
  UpdateAnimatedLauncherNode(n);
  UpdateAnimatedLauncherNode(n);
  EXPECT_EQ(n.path_index, 2) << "the path is followed";
  EXPECT_TRUE(Actors().empty());
  EXPECT_TRUE(StartedCues().empty());

  Task7Node& m = PathNode(14, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  m.flags = m.flags | kLaunches;
  m.reference_distance = 1000.0f;
  stage_events::gStageEventStatus->transition_step = 1;  // the pool refuses
  // The path has already stepped to point 1 when the pool refuses, and the timer is not armed. The
  // next update therefore steps to 2 and launches from there; point 1 is passed over, not tried
  // again.
  UpdateAnimatedLauncherNode(m);
  EXPECT_EQ(m.path_timer, 0.0f) << "still run out";
  stage_events::gStageEventStatus->transition_step = 0;
  UpdateAnimatedLauncherNode(m);
  EXPECT_EQ(m.path_index, 2) << "the next frame steps again";
  EXPECT_EQ(m.last_launch_point, 2);
  EXPECT_EQ(Actors().size(), 1u);
}

TEST_F(NodePartLaunchTest, TheMarkerBeamSetsTheMarkFlagWhenThePlayerTouchesIt) {
  player::PlayerRecord& p = *player::PlayerRecordAt(0);
  p.motion_params.words[player::kBodyRadius] = 5.0f;
  // Runs one marker update for a fresh node and reports whether it set the flag. The flag is
  // cleared first because a set flag skips the test, and the mask goes back to 0 so that one case
  // cannot suspend the next.
  const auto marked_at = [&](int32_t kind, V3 at, uint32_t mask = 0u, float reference_distance = 1000.0f) {
    player::PlayerSetMarkFlag(0u);
    for (int i = 0; i < 3; ++i) p.position[i] = at[static_cast<size_t>(i)];
    flow::gGameState->mask_word = mask;
    Task7Node& n = PathNode(kind, {{0, 0, 0}});
    n.reference_distance = reference_distance;
    UpdateMarkerNode(n);
    flow::gGameState->mask_word = 0u;
    return player::PlayerGetMarkFlag() != 0u;
  };
  // Kind 21 casts from its posed point (0, 0, -20) along -z.
  EXPECT_TRUE(marked_at(21, {0, 0, -200}));
  EXPECT_FALSE(marked_at(21, {50, 0, -200}));
  EXPECT_FALSE(marked_at(21, {0, 0, -200}, 1u)) << "mask bit 1 suspends the test";
  EXPECT_FALSE(marked_at(21, {0, 0, -200}, 2u)) << "mask bit 2 too";
  // The distance of 100 counts as inside and the default of 1000 as outside, so the node's own
  // trigger range lies between them.
  EXPECT_FALSE(marked_at(21, {0, 0, -200}, 0u, 100.0f)) << "inside the trigger range";
  // Kind 19 does not pose: its beam lies at the origin, both ends there.
  EXPECT_TRUE(marked_at(19, {0, 0, 0}));
  // With both ends at the origin the beam has no length and reaches only a player close to that
  // point.
  EXPECT_FALSE(marked_at(19, {0, 0, -200}));
  // A set flag is not tested again, so a miss does not clear it.
  player::PlayerSetMarkFlag(1u);
  // Far from the beam on all three axes, so a test made here would miss.
  for (int i = 0; i < 3; ++i) p.position[i] = 500.0f;
  UpdateMarkerNode(PathNode(21, {{0, 0, 0}}));
  EXPECT_NE(player::PlayerGetMarkFlag(), 0u);
}

// Frame by frame the player steers sideways into the beam of a kind-21
// node: the mark flag comes on the frame the player's body reaches the
// beam and stays on after it has flown through.
TEST_F(NodePartLaunchTest, SteeringThroughTheBeamMarksThePlayerOnTheFrameItIsReached) {
  player::PlayerRecord& p = *player::PlayerRecordAt(0);
  p.motion_params.words[player::kBodyRadius] = 5.0f;
  player::PlayerSetMarkFlag(0u);
  Task7Node& n = PathNode(21, {{0, 0, 0}});
  n.reference_distance = 1000.0f;
  // The beam's margin plus the body radius of 5: the sideways distance at which the body reaches
  // the beam.
  const float reach = *kNodeCrossingMargin + 5.0f;
  std::vector<bool> marked;
  for (int frame = 0; frame < 12; ++frame) {
    // x runs from -60 to 50 in steps of 10.
    const float x = -60.0f + 10.0f * static_cast<float>(frame);
    p.position[0] = x;
    p.position[2] = -200.0f;
    UpdateMarkerNode(n);
    marked.push_back(player::PlayerGetMarkFlag() != 0u);
    // One-sided on purpose. At x 50 the player is out of reach again, as the test above shows, so
    // the condition holds there only because the flag stays set.
    EXPECT_EQ(marked.back(), x > -reach) << "frame " << frame << " at x " << x;
  }
  EXPECT_TRUE(marked.back()) << "still marked past the beam";
}

// The kinds that pose a mount find one (key 49, else 48) in their model
// type's model, and a path to step along.
TEST_F(NodePartLaunchTest, EveryAimingKindsModelTypeHasAMountAndAPath) {
  // These are the kind table's own model types, not the test type the other tests build on.
  for (int32_t kind : {9, 14, 15, 16, 17, 18, 19, 20, 21, 25, 26, 27}) {
    const int32_t type = GuestRecord<NodeKindEntry>(GetTask7TableEntry(kind))->model_type;
    const uint32_t mount = Out();
    // Key 48 is asked for only when 49 is not found. The empty last pointer asks for no angles.
    const bool found = scene::LookupInstanceTypeSubEntry(type, 0, 49, GuestPtr<be_f32>(mount), GuestPtr<be_f32>()) != 0 ||
                       scene::LookupInstanceTypeSubEntry(type, 0, 48, GuestPtr<be_f32>(mount), GuestPtr<be_f32>()) != 0;
    EXPECT_TRUE(found) << "kind " << kind << " type " << type;
    const uint32_t header = scene::GetInstanceTypeWord(type);
    // ASSERT, because the header is read on the next line; a failure here also ends the loop for
    // the kinds after it.
    ASSERT_NE(header, 0u) << "kind " << kind;
    EXPECT_NE(GuestRecord<scene::TypePointTable>(header)->path, 0u) << "kind " << kind;
  }
}

}  // namespace
}  // namespace korvend::nodes::test
