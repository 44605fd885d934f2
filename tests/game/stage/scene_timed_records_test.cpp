// The timed scene records, which fire actors and effects through the scene,
// and the path point, which publishes the scene's moving point.

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_spawn.h"
#include "game/effects/effect_object_access.h"
#include "game/flow/game_state.h"
#include "game/stage/scene_layer/image_constants_scene_effects.h"
#include "game/stage/scene_layer/layer_timed_records.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/tasks/task_manager.h"
#include "tests/game/stage/scene_effects_fixture.h"

#include <bit>
#include <cmath>

namespace korvend::stage::test {
namespace {

using effects::EffectCallKind;

// Runs the timed scene records and the scene's path point one update at a time and reads back what
// they set off. For the records an actor pool must exist first; a test fills a record in place,
// updates, and looks at the newest actor's spawn values and the recorded effect calls. For the
// path point a layer is built from six channels, the channel time is moved by hand, and the
// published game points and the pose matrix of effect kind 8 are compared.
class TimedRecordsTest : public SceneEffectsTest {
 protected:
  void SetUp() override {
    SceneEffectsTest::SetUp();
    const uint32_t task = actors::CreateActorPoolTask(0);
    ASSERT_NE(task, 0u);
    // The task's init runs here and now, because the lookup below has to find a ready pool and no
    // task pass runs in between.
    tasks::RunTaskInitNow(tasks::TaskPtr(task));
    pool_ = actors::FindActorPoolWork();
    ASSERT_NE(pool_, 0u);
    BuildPoints();
    // Point 2 at (4, 0, 0) for the pair kinds.
  }
  TimedSceneRecord& Timed(int32_t i) { return *TimedRecordAt(work_, i); }
  void SetPoints(int32_t i, std::array<float, 3> p1, std::array<float, 3> p2, float duration) {
    TimedSceneRecord& r = Timed(i);
    r.in_use = 1;
    r.kind = 0;
    r.progress = 0.0f;
    r.duration = duration;
    for (int c = 0; c < 3; ++c) {
      // Kind 0 carries its two points itself, as float bits in integer words: 0 to 2 hold the
      // first point, 3 to 5 the second.
      r.words[c] = std::bit_cast<int32_t>(p1[static_cast<size_t>(c)]);
      r.words[3 + c] = std::bit_cast<int32_t>(p2[static_cast<size_t>(c)]);
    }
  }
  // Here a and b are indices of the layer's points, so the caller gives no coordinates: 0 and 1
  // stand for (10, 0, 5) and (1, 2, 3).
  void SetPair(int32_t i, int32_t kind, int32_t a, int32_t b, float duration) {
    TimedSceneRecord& r = Timed(i);
    r.in_use = 1;
    r.kind = kind;
    r.value_a = a;
    r.value_b = b;
    r.progress = 0.0f;
    r.duration = duration;
  }
  actors::ActorPoolHeader& Header() const { return actors::PoolAt(pool_).header; }
  // New actors enter at the head of the active list. Call this only after a spawn, since an empty
  // list has no head node to read.
  const actors::ActorNode& Newest() const { return actors::NodeAt(Header().active_head); }
  // Runs one update; how many actors it spawned.
  int32_t Update() {
    const int32_t before = Header().active_count;
    UpdateTimedSceneRecords(work_);
    return Header().active_count - before;
  }

  uint32_t pool_ = 0;
};

TEST_F(TimedRecordsTest, PointsRecordFiresEveryUpdateUntilItRetires) {
  // With duration 2 the first two updates move the progress to 1 and 2. The third finds it at the
  // end, fires once more and frees the record without moving it, and the fourth finds nothing to
  // do.
  SetPoints(0, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 4.0f}, 2.0f);
  std::vector<int32_t> fired;
  for (int k = 0; k < 4; ++k) fired.push_back(Update());
  EXPECT_EQ(fired, (std::vector<int32_t>{1, 1, 1, 0})) << "the retiring update fires too";
  EXPECT_EQ(Timed(0).in_use, 0u);
  EXPECT_EQ(float{Timed(0).progress}, 2.0f);
  // Kind 0 aims along A - B, away from the second point.
  const actors::ActorNode& node = Newest();
  EXPECT_EQ(int32_t{node.spawn.kind_index}, 13);
  EXPECT_EQ(float{node.spawn.spawn_position[2]}, 10.0f);
  EXPECT_EQ(float{node.spawn.spawn_direction[2]}, 1.0f);
  EXPECT_EQ(float{node.spawn.kind_values[1]}, 6.0f) << "the travel distance";
  EXPECT_EQ(Calls(EffectCallKind::kSpawnEffectObjectAtMatrix).size(), 3u);
}

TEST_F(TimedRecordsTest, PairRecordsFireOnEveryFourthWholeFrameTowardsTheSecondPoint) {
  // A pair record fires when an update brings the progress to a multiple of 4, so 12 updates fire
  // at 4, 8 and 12.
  SetPair(0, 1, 0, 1, 12.0f);
  std::vector<int32_t> fired;
  for (int k = 0; k < 12; ++k) fired.push_back(Update());
  EXPECT_EQ(fired, (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
  const actors::ActorNode& node = Newest();
  EXPECT_EQ(int32_t{node.spawn.kind_index}, 14);
  // From point 0 (10, 0, 5) towards point 1 (1, 2, 3).
  const float d = std::sqrt(81.0f + 4.0f + 4.0f);
  // The difference between the points is (-9, 2, -2), whose length is the root of 89, about 9.43.
  EXPECT_FLOAT_EQ(float{node.spawn.spawn_direction[0]}, -9.0f / d);
  EXPECT_FLOAT_EQ(float{node.spawn.kind_values[1]}, d);
  const auto effects_started = Calls(EffectCallKind::kSpawnEffectObjectAtMatrix);
  ASSERT_EQ(effects_started.size(), 3u);
  EXPECT_EQ(effects_started[0].factor, float{*kTimedEffectParamB});
  EXPECT_EQ(effects_started[0].matrix[3], 10.0f) << "placed at the first point";

  Timed(0).in_use = 0;
  SetPair(1, 2, 0, 1, 4.0f);
  Timed(1).progress = 3.0f;
  EXPECT_EQ(Update(), 1);
  EXPECT_EQ(int32_t{Newest().spawn.kind_index}, 13) << "kind 2 fires kind 13";
}

TEST_F(TimedRecordsTest, OtherKindsOnlyExpireAndTwoRecordsRunInIndexOrder) {
  SetPair(0, 3, 0, 1, 1.0f);
  EXPECT_EQ(Update(), 0);
  EXPECT_EQ(Update(), 0);
  EXPECT_EQ(Timed(0).in_use, 0u);
  SetPoints(0, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 5.0f);
  SetPoints(1, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 5.0f);
  EXPECT_EQ(Update(), 2);
  EXPECT_EQ(float{Newest().spawn.spawn_position[1]}, 2.0f) << "record 1 fired last";
}

TEST_F(TimedRecordsTest, CoincidentPointsFireNothingAndTheRecordGoesOn) {
  // Points that coincide give no direction to normalise, so neither the actor nor the effect
  // starts, but the progress still moves from 0 to 1.
  SetPoints(0, {3.0f, 3.0f, 3.0f}, {3.0f, 3.0f, 3.0f}, 5.0f);
  EXPECT_EQ(Update(), 0);
  EXPECT_TRUE(Calls(EffectCallKind::kSpawnEffectObjectAtMatrix).empty());
  EXPECT_NE(Timed(0).in_use, 0u);
  EXPECT_EQ(float{Timed(0).progress}, 1.0f);
}

TEST_F(TimedRecordsTest, AFullPoolSpawnsNoActorButTheRecordGoesOn) {
  GuestStackScratch scratch(sizeof(actors::ActorSpawnRecord));
  actors::InitActorNode(scratch.address());
  scratch.as<actors::ActorSpawnRecord>()->kind_index = 13;
  scratch.as<actors::ActorSpawnRecord>()->kind_values[1] = 1000.0f;
  // Spawns until the pool refuses, which SpawnActor reports as 0, so the record's own spawn below
  // finds no free node.
  while (actors::SpawnActor(scratch.address()) != 0u) {
  }
  SetPoints(0, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 4.0f}, 5.0f);
  EXPECT_EQ(Update(), 0);
  EXPECT_EQ(Calls(EffectCallKind::kSpawnEffectObjectAtMatrix).size(), 1u) << "the effect still starts";
  EXPECT_NE(Timed(0).in_use, 0u);
}

class PathPointTest : public SceneEffectsTest {
 protected:
  // Channels 0 to 2 are the position and channel 4 is the heading about y; an empty channel has no
  // keys. The mode is written after Build, straight into the work.
  void BuildPath(std::array<tools::LayerChannelSpec, 6> path, int32_t mode_id) {
    tools::SceneLayerSpec spec;
    spec.length = 100;
    tools::LayerElementSpec carrier;
    carrier.kind = 3;
    spec.elements = {carrier};
    spec.path = path;
    Build(spec);
    work_->mode_id = mode_id;
  }
  static std::array<float, 3> Read(void (*get)(GuestPtr<be_f32>)) {
    GuestStackScratch scratch(16);
    get(GuestPtr<be_f32>(scratch.address()));
    const be_f32* v = scratch.as<be_f32>();
    return {v[0], v[1], v[2]};
  }
  static void Publish(const std::array<float, 3>& v, void (*set)(GuestPtr<be_f32>)) {
    GuestStackScratch scratch(16);
    for (int c = 0; c < 3; ++c) scratch.as<be_f32>()[c] = v[static_cast<size_t>(c)];
    set(GuestPtr<be_f32>(scratch.address()));
  }
  static std::array<float, 3> PointC() {
    const auto& c = flow::gGameState->point_c;
    return {c[0], c[1], c[2]};
  }
  static float PoseTranslation(int axis) {
    return GuestRecord<effects::EffectKindEntry>(effects::GetEffectKindEntry(8))->matrix[4 * axis + 3];
  }
};

TEST_F(PathPointTest, NoPathLeavesThePointsAndThePoseAlone) {
  BuildPath(std::array<tools::LayerChannelSpec, 6>{}, 0);
  work_->path_channels = 0;
  Publish({7.0f, 7.0f, 7.0f}, flow::SetGamePointA);
  GuestRecord<effects::EffectKindEntry>(effects::GetEffectKindEntry(8))->matrix[3] = 5.0f;
  UpdateScenePathPoint(work_);
  EXPECT_EQ(Read(flow::GetGamePointA), (std::array<float, 3>{7.0f, 7.0f, 7.0f}));
  EXPECT_EQ(PoseTranslation(0), 5.0f);
}

TEST_F(PathPointTest, ThePathPublishesItsPoseStepGroundPointAndHeading) {
  BuildPath({Ramp(0.0f, 0.0f, 100.0f, 100.0f), Constant(6.0f), Constant(-3.0f), {}, Constant(0.5f), {}}, 0);
  // With the first-run bit clear, each update makes the last position the previous one. At times
  // 10 and 12 x is 10 and 12, so the step is 2. The ground point drops the height of 6 that the
  // pose keeps.
  work_->flags = work_->flags & ~kLayerFirstRun;
  work_->channel_time = 10.0f;
  UpdateScenePathPoint(work_);
  work_->channel_time = 12.0f;
  UpdateScenePathPoint(work_);
  EXPECT_EQ(Read(flow::GetGamePointA), (std::array<float, 3>{2.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Read(flow::GetGamePointB), (std::array<float, 3>{12.0f, 0.0f, -3.0f}));
  EXPECT_EQ(PointC(), (std::array<float, 3>{0.0f, 0.5f, 0.0f}));
  EXPECT_FLOAT_EQ(PoseTranslation(0), 12.0f);
  EXPECT_FLOAT_EQ(PoseTranslation(1), 6.0f);
  EXPECT_FLOAT_EQ(GuestRecord<effects::EffectKindEntry>(effects::GetEffectKindEntry(8))->matrix[0],
                  std::cos(0.5f));

  // While the first-run bit is set the previous position stays.
  work_->flags = work_->flags | kLayerFirstRun;
  // The last update left 10 as the previous x and 12 as the current one. With the bit set, 12 is
  // not moved into the previous place, so the step is 15 - 10 = 5 and not 3.
  work_->channel_time = 15.0f;
  UpdateScenePathPoint(work_);
  EXPECT_FLOAT_EQ(Read(flow::GetGamePointA)[0], 5.0f);
}

TEST_F(PathPointTest, ModeOneWritesOnlyTheNegatedHeight) {
  BuildPath({Constant(4.0f), Constant(9.0f), Constant(2.0f), {}, Constant(1.0f), {}}, 1);
  // Writing the heading would turn this into (0, 1, 0), so an unchanged point C shows that it was
  // left alone.
  Publish({1.0f, 1.0f, 1.0f}, flow::SetGamePointC);
  const std::array<float, 3> c_before = PointC();
  UpdateScenePathPoint(work_);
  EXPECT_EQ(Read(flow::GetGamePointB), (std::array<float, 3>{0.0f, -9.0f, 0.0f}));
  EXPECT_EQ(PointC(), c_before) << "no point C in mode 1";
}

TEST_F(PathPointTest, UnkeyedPositionChannelsGiveAZeroStepWhileTheAnglesTurn) {
  std::array<tools::LayerChannelSpec, 6> path{};
  // The heading ramp reaches 0.5 at time 50, while the position stays at the origin for want of
  // keys.
  path[4] = Ramp(0.0f, 0.0f, 100.0f, 1.0f);
  BuildPath(path, 0);
  work_->flags = work_->flags & ~kLayerFirstRun;
  work_->channel_time = 50.0f;
  UpdateScenePathPoint(work_);
  EXPECT_EQ(Read(flow::GetGamePointA), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(PointC()[1], 0.5f);
}

}  // namespace
}  // namespace korvend::stage::test
