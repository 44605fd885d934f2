// The nodes' timed launches into a real pool: the path spawner's walk and
// timer, the fire timer, the launches from the model's points (the point
// walk, the aim part, the variants and the actor kind) with the launch
// warning, and the walk of every kind's authored point lists.

#include "tests/game/nodes/node_launch_fixture.h"

#include "game/camera/effects/overlay_effect_task.h"
#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_model_launch.h"
#include "game/nodes/node_timed_spawners.h"
#include "game/scene/model_instance_access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korvend::nodes::test {
namespace {

using V3 = std::array<float, 3>;

// Exercises the timed and direct launches of a node against a real actor pool. SetTestPoints
// installs the path list, the launch list and the fixed point, in that order, and a test then runs
// the path spawner, the fire timer or the direct launch. Results are read back from two places:
// the newest spawn record, for what the actor received, and the node's own index, timer and
// last-launch fields. The point lists must be in place before the call under test. The last test
// leaves the test lists aside and walks the tables of every kind.
class NodeTimedLaunchTest : public NodeLaunchFixture {
 protected:
  static V3 Position(const actors::ActorSpawnRecord& r) { return ToV3(r.spawn_position); }
  static V3 Direction(const actors::ActorSpawnRecord& r) { return ToV3(r.spawn_direction); }
  static V3 ToV3(const be_f32* v) { return {v[0], v[1], v[2]}; }
  static void ExpectNear(const V3& a, const V3& b) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "component " << i;
  }
};

TEST_F(NodeTimedLaunchTest, APathlessTypeLeavesThePathSpawnerAlone) {
  // The first pass has no point table at all, the second has a table whose path list is 0. Both
  // must leave the spawner idle although a launch list is supplied.
  for (bool no_table : {true, false}) {
    SetTestPoints(0u, PointList({{0, 0, 0}}), 0u, no_table);
    Task7Node& n = TestTypeNode(5);
    n.path_timer = 3.0f;
    RunNodePathSpawner(n);
    EXPECT_EQ(n.path_timer, 3.0f) << "the timer too";
    EXPECT_EQ(n.path_index, 0);
  }
  EXPECT_TRUE(Actors().empty());
}

TEST_F(NodeTimedLaunchTest, ThePathSpawnerDropsAChaserAtEachPointWhenItsTimerRunsOut) {
  SetTestPoints(PointList({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}), 0u, 0u);
  Task7Node& n = TestTypeNode(5);
  // Two calls are needed: the first takes the timer from 2 to 1 and launches nothing, the second
  // launches and re-arms it.
  n.path_timer = 2.0f;
  RunNodePathSpawner(n);
  EXPECT_EQ(n.path_timer, 1.0f);
  EXPECT_TRUE(Actors().empty());
  RunNodePathSpawner(n);
  ASSERT_EQ(Actors().size(), 1u) << "at or below the base value it launches";
  const actors::ActorSpawnRecord& r = Newest();
  EXPECT_EQ(r.kind_index, 3);
  EXPECT_EQ(r.aim_weight, *kNodeAttenuation) << "mode 6 takes the mode-4 fields";
  // The index advances before the launch, so a fresh node at index 0 uses point 1. Its (1, 0, 0)
  // added to the node's place at z = -20 gives (1, 0, -20).
  ExpectNear(Position(r), {1.0f, 0.0f, -20.0f});
  ExpectNear(Direction(r), {0.0f, 0.0f, -1.0f});
  EXPECT_NE(n.flags & kNodePathLaunched, 0u);
  EXPECT_EQ(n.last_launch_kind, 3);
  EXPECT_EQ(n.last_launch_point, 1);
  EXPECT_EQ(n.path_timer, *kNodeLoopGainB);
  // The walk wraps at the end marker: points 2, 0, 1.
  std::vector<int32_t> used;
  for (int i = 0; i < 3; ++i) {
    // Each launch re-arms the timer, so it is cleared here to make every call launch at once.
    n.path_timer = 0.0f;
    RunNodePathSpawner(n);
    used.push_back(n.last_launch_point);
  }
  EXPECT_EQ(used, (std::vector<int32_t>{2, 0, 1}));
  ExpectNear(Position(Newest()), {1.0f, 0.0f, -20.0f});
}

TEST_F(NodeTimedLaunchTest, ARefusedPathLaunchTriesTheNextPointEveryFrame) {
  SetTestPoints(PointList({{0, 0, 0}, {1, 0, 0}}), 0u, 0u);
  Task7Node& n = TestTypeNode(5);
  // A nonzero transition step refuses the launch, but only after the path index has moved. With
  // two points the index therefore runs 0, 1, 0, 1 while the flag and the timer stay as they were.
  stage_events::gStageEventStatus->transition_step = 1;
  std::vector<int32_t> indices;
  for (int i = 0; i < 3; ++i) {
    RunNodePathSpawner(n);
    indices.push_back(n.path_index);
  }
  EXPECT_EQ(indices, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(n.flags & kNodePathLaunched, 0u);
  EXPECT_EQ(n.path_timer, 0.0f) << "still run out";
  stage_events::gStageEventStatus->transition_step = 0;
  RunNodePathSpawner(n);
  // The refused calls left the index at 1, so the first accepted launch wraps to point 0.
  EXPECT_EQ(n.last_launch_point, 0);
  EXPECT_EQ(Actors().size(), 1u);
}

TEST_F(NodeTimedLaunchTest, ThePathRunsOnTheDirectionOfTheNodesRotation) {
  SetTestPoints(PointList({{0, 0, 0}}), 0u, 0u);
  Task7Node& n = TestTypeNode(5);
  // A quarter turn about y: local -z becomes world -x.
  n.world_matrix[0] = 0.0f;
  // Elements 2, 6 and 10 hold the local z axis in world terms. With 2 set to 1 and 10 to 0 that
  // axis is world x, and local (0, 0, -1) becomes (-1, 0, 0).
  n.world_matrix[2] = 1.0f;
  n.world_matrix[8] = -1.0f;
  n.world_matrix[10] = 0.0f;
  RunNodePathSpawner(n);
  ASSERT_EQ(Actors().size(), 1u);
  EXPECT_EQ(n.last_launch_point, 0) << "a one-point list always launches from it";
  ExpectNear(Direction(Newest()), {-1.0f, 0.0f, 0.0f});
}

TEST_F(NodeTimedLaunchTest, UnderTheStatusFlagTheTimersRunByThePoolsValue) {
  SetTestPoints(PointList({{0, 0, 0}}), 0u, 0u);
  Task7Node& n = TestTypeNode(5);
  player::PlayerRecordAt(0)->flags = player::kPlayerStatus;
  // With the player's status flag set, one call subtracts this value instead of 1: 2 - 0.25 = 1.75
  // for both timers.
  Header().time_scale_b = 0.25f;
  n.path_timer = 2.0f;
  n.fire_timer = 2.0f;
  RunNodePathSpawner(n);
  RunNodeFireTimer(n);
  EXPECT_EQ(n.path_timer, 1.75f);
  EXPECT_EQ(n.fire_timer, 1.75f);
}

TEST_F(NodeTimedLaunchTest, TheFireTimerShootsKind12FromTheFixedPoint) {
  const uint32_t fixed = PointList({{0, 0, 2}});
  // The launch list's (5, 5, 5) is a decoy: had the shot used it, the list index and the spawn
  // position checked below would differ.
  SetTestPoints(0u, PointList({{5, 5, 5}}), fixed);
  Task7Node& n = TestTypeNode(5);
  // One call leaves 0.5 and no shot; the next one fires and re-arms the timer.
  n.fire_timer = 1.5f;
  RunNodeFireTimer(n);
  EXPECT_EQ(n.fire_timer, 0.5f);
  EXPECT_TRUE(Actors().empty());
  RunNodeFireTimer(n);
  ASSERT_EQ(Actors().size(), 1u);
  EXPECT_EQ(Newest().kind_index, 12);
  EXPECT_EQ(n.fire_timer, *kNodeCrossingMargin);
  EXPECT_EQ(n.shot_point_index, 0) << "the fixed point leaves the list's index";
  EXPECT_EQ(n.last_launch_kind, 12);
  // Node type 4's generic model: the aim part 49 stands 1.5 in front.
  EXPECT_NEAR(Newest().spawn_position[2], -20.0f + 2.0f - 1.5f, 1e-5f);
  // Without the fixed point the timer still re-arms.
  SetTestPoints(0u, 0u, 0u);
  n.fire_timer = 0.0f;
  RunNodeFireTimer(n);
  EXPECT_EQ(Actors().size(), 1u);
  EXPECT_EQ(n.fire_timer, *kNodeCrossingMargin);
}

TEST_F(NodeTimedLaunchTest, TheLaunchPointWalkAdvancesFirstAndAlternates) {
  SetTestPoints(0u, PointList({{-1, 0, 0}, {1, 0, 0}}), 0u);
  Task7Node& n = TestTypeNode(19);  // no part 48: the point through the matrix alone
  std::vector<float> xs;
  // From index 0 the walk goes to 1, wraps to 0 and returns to 1, which gives x = 1, -1, 1.
  for (int i = 0; i < 3; ++i) {
    LaunchActorFromModelPoint(n, 10, 4, 0.0f, 0.0f);
    xs.push_back(Newest().spawn_position[0]);
    EXPECT_EQ(n.last_launch_point, n.shot_point_index);
  }
  EXPECT_EQ(xs, (std::vector<float>{1.0f, -1.0f, 1.0f})) << "a fresh node starts at the second point";
  // A node's index walks its own list: a one-point list is another node's.
  SetTestPoints(0u, PointList({{3, 0, 0}}), 0u);
  // A new node is needed because the first one was left at index 1. Here the index meets the end
  // marker at once and wraps to 0 on both launches.
  Task7Node& single = TestTypeNode(19);
  for (int i = 0; i < 2; ++i) {
    LaunchActorFromModelPoint(single, 10, 4, 0.0f, 0.0f);
    EXPECT_EQ(Newest().spawn_position[0], 3.0f);
  }
}

TEST_F(NodeTimedLaunchTest, ARefusedLaunchAdvancesTheIndexOnly) {
  SetTestPoints(0u, PointList({{-1, 0, 0}, {1, 0, 0}}), 0u);
  Task7Node& n = TestTypeNode(5);
  // One counted launch would take this to 0, so finding 1 afterwards shows that the refusal came
  // before the count.
  nodes_->launch_warning_countdown = 1;
  stage_events::gStageEventStatus->transition_step = 1;
  LaunchActorFromModelPoint(n, 11, 4, 0.0f, 0.0f);
  EXPECT_EQ(n.shot_point_index, 1);
  EXPECT_EQ(n.flags & kNodePathLaunched, 0u);
  EXPECT_EQ(n.last_launch_kind, 0);
  EXPECT_EQ(nodes_->launch_warning_countdown, 1) << "not counted";
  // The launch is still refused, but a refused launch moves the index when there is a list. An
  // index that stays at 1 thus shows that the call stopped before the walk, first without a list
  // and then without a table.
  SetTestPoints(0u, 0u, 0u);
  LaunchActorFromModelPoint(n, 11, 4, 0.0f, 0.0f);
  SetTestPoints(0u, 0u, 0u, true);
  LaunchActorFromModelPoint(n, 11, 4, 0.0f, 0.0f);
  EXPECT_EQ(n.shot_point_index, 1) << "no list: nothing";
  EXPECT_TRUE(Actors().empty());
}

TEST_F(NodeTimedLaunchTest, TheNodesKindChoosesTheAimPartTheAxisAndTheShotKind) {
  SetTestPoints(0u, PointList({{0, 0, 0}, {0, 1, 0}}), 0u);
  // Every case asks for actor kind 6. Kinds 5 and 19 keep it, or get 7 where kind 5 has descriptor
  // flag 0x8; the other kinds get 8 on an unmarked stage and 9 on a flagged one.
  struct Case {
    int32_t kind;
    uint32_t descriptor_flags;
    bool stage_flag;
    int32_t actor_kind;
    V3 position, direction;
  };
  const float m = *kNodeMuzzleAxis;
  // Part 49 of the generic model stands at (0, 0, -1.5); kind 19 aims with
  // part 48, which the model lacks; kinds 25 and 26 take no part.
  const Case cases[] = {
      {5, 0, false, 6, {0, 1, -21.5f}, {0, 0, m}},
      {5, 0x8, false, 7, {0, 1, -21.5f}, {0, 0, m}},
      {5, 0, true, 6, {0, 1, -21.5f}, {0, 0, m}},
      {18, 0, false, 8, {0, 1, -21.5f}, {0, 0, m}},
      {20, 0, true, 9, {0, 1, -21.5f}, {0, 0, m}},
      {19, 0, false, 6, {0, 1, -20.0f}, {0, 0, m}},
      {25, 0, false, 8, {0, 1, -20.0f}, {0, 1, 0}},
      {26, 0x8, true, 9, {0, 1, -20.0f}, {0, 1, 0}},
  };
  int32_t flagged = -1, unmarked = -1;
  for (int32_t s = 0; s < 38; ++s) {
    // The reference picks which of the two results this stage may fill, and the first stage found
    // of each sort is kept.
    int32_t& found = (*flow::StageFlagTable)[static_cast<size_t>(s)] != 0 ? flagged : unmarked;
    if (found < 0) found = s;
  }
  ASSERT_GE(flagged, 0);
  ASSERT_GE(unmarked, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " flags " << c.descriptor_flags << " stage flag "
                                    << c.stage_flag);
    flow::gGameState->stage_number = c.stage_flag ? flagged : unmarked;
    // A fresh node per case starts at index 0, so each launch uses the second point, whose y is 1.
    Task7Node& n = TestTypeNode(c.kind, c.descriptor_flags);
    LaunchActorFromModelPoint(n, 6, 4, 0.0f, 0.0f);
    // This has to stop the test: after a refused launch Newest would still give the actor of the
    // case before.
    ASSERT_EQ(n.flags & kNodePathLaunched, kNodePathLaunched);
    EXPECT_EQ(Newest().kind_index, c.actor_kind);
    EXPECT_EQ(n.last_launch_kind, c.actor_kind);
    // The mode passed in is 4; descriptor flag 0x8 raises it to 5.
    EXPECT_EQ(Newest().requested_attach_mode, (c.descriptor_flags & 0x8u) != 0u ? 5 : 4);
    ExpectNear(Position(Newest()), c.position);
    ExpectNear(Direction(Newest()), c.direction);
  }
}

TEST_F(NodeTimedLaunchTest, ThePartAnglesTurnTheAimOfKindsPAndROnly) {
  // Both points are at the origin, so the index has no influence and only the angles can change
  // the result.
  SetTestPoints(0u, PointList({{0, 0, 0}, {0, 0, 0}}), 0u);
  const float quarter = std::numbers::pi_v<float> / 2.0f;
  for (int32_t kind : {19, 25}) {
    SCOPED_TRACE(kind);
    Task7Node& n = TestTypeNode(kind);
    // The quarter turn is split over the two fields, so the expected direction appears only if
    // they are added: (0, 0, m) turns to (m, 0, 0).
    n.part_yaw = quarter * 0.5f;
    n.part_yaw_offset = quarter * 0.5f;
    LaunchActorFromModelPoint(n, 11, 4, 0.0f, 0.0f);
    const float m = *kNodeMuzzleAxis;
    ExpectNear(Direction(Newest()), kind == 19 ? V3{m, 0, 0} : V3{0, 1, 0});
    // With the yaw cleared, the pitch acts alone and turns (0, 0, m) to (0, -m, 0).
    n.part_yaw = n.part_yaw_offset = 0.0f;
    n.part_pitch = quarter;
    LaunchActorFromModelPoint(n, 11, 4, 0.0f, 0.0f);
    ExpectNear(Direction(Newest()), kind == 19 ? V3{0, -m, 0} : V3{0, 1, 0});
  }
}

TEST_F(NodeTimedLaunchTest, ANodeWithoutItsMatrixLaunchesWithAZeroDirection) {
  // A trigger node runs its events right after its set-up, before any
  // transform: its matrix is still zero.
  SetTestPoints(PointList({{1, 0, 0}}), PointList({{1, 0, 0}}), 0u);
  Task7Node& n = TestTypeNode(0);
  for (be_f32& m : n.world_matrix) m = 0.0f;
  LaunchActorFromModelPoint(n, 10, 4, 0.0f, 0.0f);
  RunNodePathSpawner(n);
  // Both launches must still go out; a zero matrix gives a zero direction, not a refusal.
  ASSERT_EQ(Actors().size(), 2u);
  for (uint32_t a : Actors()) ExpectNear(Direction(actors::NodeAt(a).spawn), {0.0f, 0.0f, 0.0f});
}

TEST_F(NodeTimedLaunchTest, TheLaunchWarningComesOnTheLaunchThatReaches0ThenAfter10To15) {
  ASSERT_NE(camera::CreateOverlayEffectTask(0), 0u);
  SetTestPoints(0u, PointList({{0, 0, 0}}), 0u);
  Task7Node& n = TestTypeNode(5);
  nodes_->launch_warning_countdown = 2;
  std::vector<int32_t> warned;
  for (int i = 1; i <= 40; ++i) {
    // Clearing the overlay's state before each launch means that a nonzero id afterwards comes
    // from this launch.
    camera::FindOverlayEffectWork()->effect_id = 0;
    camera::FindOverlayEffectWork()->flags = 0u;
    camera::FindOverlayEffectWork()->phase = 0;
    LaunchActorFromModelPoint(n, 11, 4, 0.0f, 0.0f);
    // Emptying the pool each time keeps forty launches from filling it, as a refused launch would
    // not be counted.
    actors::ReleaseAllActors();
    const int32_t shown = camera::FindOverlayEffectWork()->effect_id;
    if (shown == 0) continue;
    EXPECT_GE(shown, 0x55003338);
    EXPECT_LE(shown, 0x5500333A);
    warned.push_back(i);
  }
  // Three warnings are certain within 40 launches: the first comes on launch 2 and the longest
  // gaps put the next ones on 17 and 32.
  ASSERT_GE(warned.size(), 3u);
  EXPECT_EQ(warned[0], 2);
  for (size_t i = 1; i < warned.size(); ++i) {
    EXPECT_GE(warned[i] - warned[i - 1], 10);
    EXPECT_LE(warned[i] - warned[i - 1], 15);
  }
}

// Every kind's model type carries a point table whose lists hold at least one
// point before their end marker, as the walks along them assume.
TEST_F(NodeTimedLaunchTest, EveryKindsModelTypeHasPointListsTheWalksCanTake) {
  // Bounds the search for the end marker, so a list without one fails the test instead of running
  // on; the longest list accepted has 15 points.
  constexpr int32_t kMostPoints = 16;
  for (int32_t kind = 0; kind < kNodeKindCount; ++kind) {
    const int32_t type = GuestRecord<NodeKindEntry>(GetTask7TableEntry(kind))->model_type;
    SCOPED_TRACE(testing::Message() << "kind " << kind << ", model type " << type);
    const uint32_t word = scene::GetInstanceTypeWord(type);
    ASSERT_NE(word, 0u);
    const scene::TypePointTable& table = *GuestRecord<scene::TypePointTable>(word);
    for (uint32_t list : {table.path.get(), table.launch_points.get()}) {
      ASSERT_NE(list, 0u);
      int32_t points = 0;
      while (GuestRecord<scene::TypeEmitPoint>(list)[points].marker != -1) ASSERT_LT(++points, kMostPoints);
      EXPECT_GE(points, 1);
    }
    // The fixed point is a single record and not a walked list, so it needs no end marker but must
    // not be one itself.
    ASSERT_NE(table.fixed_point, 0u);
    EXPECT_NE(GuestRecord<scene::TypeEmitPoint>(table.fixed_point)->marker, -1);
  }
}

}  // namespace
}  // namespace korvend::nodes::test
