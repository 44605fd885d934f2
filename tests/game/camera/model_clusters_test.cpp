// Model clusters over a registry holding the cluster's model: what a start
// draws, shows and throws by object type, a failing registration, and each
// update's placing, showing, finishing and spark motion.

#include "game/camera/effects/effect_spawns.h"
#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/group_releases.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/model_clusters.h"
#include "game/effects/instance_records.h"
#include "game/math/random_numbers.h"
#include "game/models/model_accessors.h"
#include "game/models/model_entries.h"
#include "tests/game/camera/group_fixture.h"

#include <cmath>

namespace korvend::camera::test {
namespace {

class ModelClustersTest : public GroupFixture {
 protected:
  static ModelClusterObject& Cluster(uint32_t object) { return ObjectAs<ModelClusterObject>(object); }
  static uint32_t RootFlags(uint32_t key) { return models::LookupModelEntry(key)->root.flags; }
  // The lookup gives null for a key that is no longer registered, so these helpers may only be
  // used while the parts exist.
  static bool Shown(uint32_t key) { return (RootFlags(key) & models::kPartHidden) == 0u; }
  static bool Playing(uint32_t key) { return models::IsModelPlaying(key) != 0u; }
  static Vec3 PartPosition(uint32_t key) {
    const models::ModelEntry& e = *models::LookupModelEntry(key);
    return {e.root.position[0], e.root.position[1], e.root.position[2]};
  }
  // Clears the playing bit alone, as if the animations had run out; whether a part is shown stays
  // as it was.
  static void StopAll(const ModelClusterObject& o) {
    for (uint32_t key : o.part_keys) {
      models::ModelEntry& e = *models::LookupModelEntry(key);
      e.root.flags = e.root.flags & ~models::kPartPlaying;
    }
  }
  static bool Finished(uint32_t object) { return (Frame(object).flags & effects::kEffectFinished) != 0u; }
};

TEST_F(ModelClustersTest, TheStartDrawsPartTwoOneTimeInFiveAndTurnsBothOffsetsByTheDefaultView) {
  // A quarter turn: (x, y) becomes (-y, x).
  for (be_f32& m : view_->inverse_view_matrix) m = 0.0f;
  view_->inverse_view_matrix[1] = -1.0f;
  view_->inverse_view_matrix[4] = 1.0f;
  view_->inverse_view_matrix[10] = 1.0f;
  const float unit = *ClusterUnit;
  // 7 lies just below the threshold for part two, 8 and 9 reach it: two values of ten, hence one
  // time in five.
  for (int32_t d : {7, 8, 9}) {
    SCOPED_TRACE(d);
    const uint32_t seed = SeedDrawing(10, d);
    crt::srand(seed);
    // The expected values repeat the start's draws in its own order: the delay draw, the two signs
    // of the first offset, then the two signs of the second offset when part two is used. One draw
    // more, fewer or elsewhere would shift the signs that follow.
    const int32_t r = math::RandomInt();
    const float x1 = static_cast<float>(math::RandomSign() * (d + 15)) * unit;
    const float y1 = static_cast<float>(math::RandomSign() * (d + 15)) * unit;
    float x2 = 0.0f, y2 = 0.0f;
    if (d >= 8) {
      x2 = static_cast<float>(math::RandomSign() * (r % 5 + 20)) * unit;
      y2 = static_cast<float>(math::RandomSign() * (r % 5 + 20)) * unit;
    }
    // Rewinds the generator so that the start sees the same sequence as the prediction above.
    crt::srand(seed);
    const uint32_t object = GroupObjectOf(2, {1, 2, 3});
    ASSERT_EQ(InitModelClusterType2(object), 1u);
    const ModelClusterObject& o = Cluster(object);
    EXPECT_EQ(o.part_delays[0], 0);
    EXPECT_EQ(o.part_delays[1], d + 5);
    // With d = 8 and r % 5 = 3, part one waits 13 and part two 8 + 5 + 3 = 16, and the second
    // offset is 23 units on each axis before the turn. With d = 7 both stay 0.
    EXPECT_EQ(o.part_delays[2], d >= 8 ? d + 5 + r % 5 : 0);
    EXPECT_FLOAT_EQ(o.part_offsets[0][0], -y1);
    EXPECT_FLOAT_EQ(o.part_offsets[0][1], x1);
    EXPECT_FLOAT_EQ(o.part_offsets[1][0], -y2);
    EXPECT_FLOAT_EQ(o.part_offsets[1][1], x2);
    EXPECT_TRUE(Shown(o.part_keys[0]) && Playing(o.part_keys[0]));
    // The later parts are registered at the start but stay hidden and stopped, even a part two
    // whose delay is 0.
    EXPECT_FALSE(Shown(o.part_keys[1]) || Shown(o.part_keys[2]));
    EXPECT_EQ(PartPosition(o.part_keys[1]), (Vec3{1 - y1, 2 + x1, 3})) << "placed before the turn";
    EXPECT_NE(Frame(object).flags & effects::kEffectAutoRemove, 0u);
    EXPECT_EQ(Frame(object).run_state, 1u);
    EXPECT_EQ(Read3(o.direction), (Vec3{1, 2, 3})) << "type 2 anchors at its position";
  }
}

TEST_F(ModelClustersTest, TypeThreeHalvesTheDelaysAndTypesTwoAndThreeThrowNothing) {
  // The halving is an integer division of d + 5: 5 / 2 gives 2 and 14 / 2 gives 7.
  for (auto [d, halved] : {std::pair{0, 2}, std::pair{9, 7}}) {
    crt::srand(SeedDrawing(10, d));
    const uint32_t object = GroupObjectOf(4);
    ASSERT_EQ(InitModelClusterType3(object), 1u);
    EXPECT_EQ(Cluster(object).part_delays[1], halved) << d;
  }
  EXPECT_TRUE(CallsOf(effects::EffectCallKind::kCreateEffectObject).empty());
  for (const SparkSlot& s : Cluster(GroupObjectOf(3)).sparks) EXPECT_EQ(s.child, 0u);
  EXPECT_EQ(Cluster(GroupObjectOf(3)).emitter, 0u);
}

TEST_F(ModelClustersTest, TypesZeroAndOneThrowThreeSparksAndAnEmitterTypeOneLeavingTheFlagsAlone) {
  for (uint32_t type : {0u, 1u}) {
    SCOPED_TRACE(type);
    // The log is emptied for each type, since the count of three below is for a single start.
    effects::ClearEffectCalls();
    const uint32_t object = GroupObjectOf(type == 0u ? 1 : 2, {4, 5, 6});
    ASSERT_EQ((type == 0u ? InitModelClusterType0 : InitModelClusterType1)(object), 1u);
    const ModelClusterObject& o = Cluster(object);
    const auto creations = CallsOf(effects::EffectCallKind::kCreateEffectObject);
    ASSERT_EQ(creations.size(), 3u);
    for (int32_t k = 0; k < 3; ++k) {
      const SparkSlot& s = o.sparks[k];
      EXPECT_EQ(creations[static_cast<size_t>(k)].args[0], kSparkEffectKind);
      EXPECT_EQ(creations[static_cast<size_t>(k)].position, (std::array<float, 3>{4, 5, 6}));
      EXPECT_EQ(creations[static_cast<size_t>(k)].source[5], 4u);
      ASSERT_NE(s.child, 0u);
      EXPECT_EQ(Read3(s.position), (Vec3{4, 5, 6}));
      // The drift mark on the spark's instance record separates the two types: set for type 0,
      // clear for type 1, whose update hands movement to the records itself.
      EXPECT_EQ(effects::ObjectInstanceRecord(s.child)->game_drift, type == 0u ? 1 : 0);
      // Unit direction with x and z carrying the centring factor.
      const float vx = s.velocity[0] / (0.5f * *SparkSpeed), vy = s.velocity[1] / *SparkSpeed,
                  vz = s.velocity[2] / (0.5f * *SparkSpeed);
      // Dividing the speed and the 0.5 on x and z back out must restore a vector of length 1,
      // whichever direction was drawn.
      EXPECT_NEAR(vx * vx + vy * vy + vz * vz, 1.0f, 1e-5f);
    }
    ASSERT_NE(o.emitter, 0u);
    EXPECT_EQ(EmitterSlotAt(Frame(o.emitter).record_index)->push_flag, type == 0u ? 1u : 0u);
    EXPECT_EQ((Frame(object).flags & effects::kEffectAutoRemove) != 0u, type == 0u);
  }
}

TEST_F(ModelClustersTest, AFailingRegistrationLeavesTheObjectAndTheRegistryAsTheyWere) {
  // A cluster needs three entries, so with one free the second part fails and with two free the
  // third does. Both cases have parts to give back.
  for (uint32_t free_entries : {1u, 2u}) {
    SCOPED_TRACE(free_entries);
    const uint32_t used = models::kModelEntryCapacity - free_entries;
    // The count is set by hand to make the registry look almost full, without registering models
    // to fill it.
    Registry().entry_count = used;
    const uint32_t object = GroupObjectOf(1);
    std::array<uint8_t, 668> before{};
    // The bytes are kept so that a start which writes a field of the object and then fails would
    // be noticed.
    std::memcpy(before.data(), GuestRecord<uint8_t>(object), before.size());
    EXPECT_EQ(InitModelCluster(object), 0u);
    EXPECT_EQ(std::memcmp(before.data(), GuestRecord<uint8_t>(object), before.size()), 0);
    EXPECT_EQ(Registry().entry_count, used) << "the parts made before are given back";
  }
}

TEST_F(ModelClustersTest, APartIsShownWhenItsDelayRunsOutAndTheClusterFinishesOnlyWhenNothingIsLeft) {
  const uint32_t object = GroupObjectOf(3, {1, 0, 0});
  ASSERT_EQ(InitModelClusterType2(object), 1u);
  ModelClusterObject& o = Cluster(object);
  // Stops the part the start set playing, so that only the delays and the newly shown part decide
  // the outcome.
  StopAll(o);
  // A delay of 1 runs out in the next update and shows the part, while part two's 0 means that
  // nothing is pending for it. The part shown has just begun to play, which also keeps the cluster
  // alive.
  o.part_delays[1] = 1;
  o.part_delays[2] = 0;
  UpdateModelClusterScrolled(object);
  EXPECT_TRUE(Shown(o.part_keys[1]) && Playing(o.part_keys[1]));
  EXPECT_FALSE(Finished(object)) << "the delay of 1 counted as pending";
  // Now all delays are 0 and no part plays, so the following update may finish the cluster.
  StopAll(o);
  UpdateModelClusterScrolled(object);
  EXPECT_TRUE(Finished(object)) << "nothing pending, nothing playing";
}

TEST_F(ModelClustersTest, ScrolledPlacesBeforeItsShiftAndAnchoredAddsTheOffsetsOneAfterAnother) {
  // The object moves against point A: x goes from 2 to 1.5 and z from 4 to 5. The parts take the
  // position from before that move, so they trail the object by one update.
  flow::gGameState->point_a = {be_f32{0.5f}, be_f32{0.0f}, be_f32{-1.0f}};
  const uint32_t scrolled = GroupObjectOf(3, {2, 3, 4});
  ASSERT_EQ(InitModelClusterType2(scrolled), 1u);
  ModelClusterObject& s = Cluster(scrolled);
  s.part_offsets[0][0] = 1.0f;
  s.part_offsets[0][1] = 2.0f;
  UpdateModelClusterScrolled(scrolled);
  EXPECT_EQ(PartPosition(s.part_keys[0]), (Vec3{2, 3, 4}));
  // Entry 0 of the offsets belongs to part 1; part 0 has none and stands at the object's position.
  EXPECT_EQ(PartPosition(s.part_keys[1]), (Vec3{3, 5, 4}));
  EXPECT_EQ(Read3(s.frame.position), (Vec3{1.5f, 3, 5}));
  EXPECT_EQ(Read3(s.direction), (Vec3{1.5f, 3, 5}));

  // The anchored update takes its base from point B, so point A is zeroed to keep drift out of the
  // expected values.
  flow::gGameState->point_a = {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}};
  flow::gGameState->point_b = {be_f32{10.0f}, be_f32{20.0f}, be_f32{30.0f}};
  const uint32_t anchored = GroupObjectOf(4);
  ASSERT_EQ(InitModelClusterType3(anchored), 1u);
  ModelClusterObject& a = Cluster(anchored);
  a.part_offsets[0][0] = 1.0f;
  a.part_offsets[0][1] = 2.0f;
  a.part_offsets[1][0] = 3.0f;
  a.part_offsets[1][1] = 4.0f;
  UpdateModelClusterAnchored(anchored);
  const float sx = *AnchoredOffsetScaleX, sy = *AnchoredOffsetScaleY;
  EXPECT_EQ(PartPosition(a.part_keys[0]), (Vec3{10, 20, 30}));
  EXPECT_EQ(PartPosition(a.part_keys[1]), (Vec3{10 + sx, 20 + 2 * sy, 30}));
  // Part two's offset is added to part one's place, not to the anchor: x is 10 + 1 * sx + 3 * sx.
  // Placing each part from the anchor would lose the first offset.
  EXPECT_EQ(PartPosition(a.part_keys[2]), (Vec3{10 + sx + 3 * sx, 20 + 2 * sy + 4 * sy, 30})) << "cumulative";
  EXPECT_EQ(Read3(a.direction), (Vec3{0, 0, 0})) << "no drift while game point A is zero";
  EXPECT_FLOAT_EQ(models::LookupModelEntry(a.part_keys[2])->root.scale[0], *AnchoredPartScale);
}

TEST_F(ModelClustersTest, DriftMovesPartsAndSparksAgainstGamePointAAndWrapsTheSpinOnce) {
  const uint32_t object = GroupObjectOf(1, {0, 0, 0});
  ASSERT_EQ(InitModelClusterType0(object), 1u);
  ModelClusterObject& o = Cluster(object);
  const Vec3 part_before = PartPosition(o.part_keys[0]);
  const Vec3 spark_before = Read3(o.sparks[0].position);
  const Vec3 velocity = Read3(o.sparks[0].velocity);
  const double wrap = *AngleWrap;
  // One spin step below the wrap, so that the step lands on it and is taken back to 0. The second
  // angle starts at 0 and shows a plain step.
  o.sparks[0].angles[0] = static_cast<float>(wrap) - *ClusterUnit;  // reaches the wrap exactly
  o.sparks[0].angles[1] = 0.0f;
  UpdateModelClusterDrift(object);  // game point A zero: no drift
  EXPECT_EQ(PartPosition(o.part_keys[0]), part_before);
  const float fall = *GravityScale * ClusterParamsOf(1).gravity;
  EXPECT_FLOAT_EQ(o.sparks[0].velocity[1], velocity[1] - fall);
  EXPECT_FLOAT_EQ(o.sparks[0].position[0], spark_before[0] + velocity[0]);
  EXPECT_NEAR(o.sparks[0].angles[0], 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(o.sparks[0].angles[1], *ClusterUnit);

  // Point A is reduced to its direction: (0, 2, 0) gives (0, 1, 0), and the time scale of 0.5
  // makes the drift -0.5, whatever the length of A.
  flow::gGameState->point_a = {be_f32{0.0f}, be_f32{2.0f}, be_f32{0.0f}};
  GuestRecord<effects::EffectManagerWork>(pool_.work())->time_scale = 0.5f;
  const Vec3 part = PartPosition(o.part_keys[0]);
  const Vec3 spark = Read3(o.sparks[1].position);
  const Vec3 moving = Read3(o.sparks[1].velocity);
  UpdateModelClusterDrift(object);
  EXPECT_FLOAT_EQ(PartPosition(o.part_keys[0])[1], part[1] - 0.5f) << "the unit of point A, against it";
  // The spark moves by its velocity after this update's fall, then by the drift. The time scale
  // does not shrink the fall here.
  EXPECT_FLOAT_EQ(o.sparks[1].position[1], spark[1] + (moving[1] - fall) - 0.5f);
}

TEST_F(ModelClustersTest, CarriedHandsTheObjectsMovementToTheSparksRecords) {
  const uint32_t object = GroupObjectOf(2, {1, 1, 1});
  ASSERT_EQ(InitModelClusterType1(object), 1u);
  ModelClusterObject& o = Cluster(object);
  // The direction field holds the position of the last update, here (1, 1, 1), so the movement
  // handed on is (2, 0, 0). The update then stores the new position there, which keeps the same
  // movement from being handed on twice.
  o.frame.position[0] = 3.0f;  // moved by 2 in x since the start
  // Drops what the start logged, so that the counts below cover this update alone.
  effects::ClearEffectCalls();
  UpdateModelClusterCarried(object);
  const auto positions = CallsOf(effects::EffectCallKind::kSetInstancePosition);
  ASSERT_EQ(positions.size(), 3u);
  for (const effects::EffectCall& c : positions) EXPECT_EQ(c.position, (std::array<float, 3>{2, 0, 0}));
  const auto applied = CallsOf(effects::EffectCallKind::kApplyObjectTransform);
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_EQ(applied[0].source[5], 0u);
  EXPECT_EQ(Read3(o.direction), (Vec3{3, 1, 1}));
}

TEST_F(ModelClustersTest, ASpawnedClusterEndsItselfAndItsReleaseFreesWhatItOwns) {
  // Spawned through the pool instead of by a direct start, because the pool's passes must run the
  // update and the release.
  const uint32_t object = SpawnEffectGroupDefault(1, Floats({0, 0, 0}), 0);
  ASSERT_NE(object, 0u);
  ModelClusterObject& o = Cluster(object);
  // The emitter and the keys are copied now, as the object may no longer be read once the pass has
  // released it.
  const uint32_t emitter = o.emitter;
  const std::array<uint32_t, 3> keys = {o.part_keys[0], o.part_keys[1], o.part_keys[2]};
  StopAll(o);
  // With no delay pending and no part playing, the next run marks the cluster finished, and the
  // pass after it ends the object.
  for (be_i32& d : o.part_delays) d = 0;
  effects::RunEffectObjects(pool_.work());
  effects::ClearLinkedObjectCalls();
  Pass();  // ends the finished object: its release runs
  for (uint32_t key : keys) EXPECT_EQ(models::LookupModelEntry(key), nullptr);
  EXPECT_EQ(Slot(Frame(emitter).record_index).slot_in_use, 0u);
  int finished = 0;
  for (const effects::LinkedObjectCall& c : effects::GetLinkedObjectCalls()) {
    // Counts the calls that mark a linked object with 0, one for each spark; the sparks are not
    // destroyed together with the cluster.
    finished += c.kind == effects::LinkedObjectCall::Kind::kMarkUsed && c.a == 0u;
  }
  EXPECT_EQ(finished, 3) << "the sparks are let finish";
}

}  // namespace
}  // namespace korvend::camera::test
