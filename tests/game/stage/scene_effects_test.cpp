// The scene effects: which objects each kind makes at its point, how the
// records follow their points and drift, and what their release lets go.

#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_object_access.h"
#include "game/math/random_numbers.h"
#include "game/stage/scene_layer/image_constants_scene_effects.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "platform/crt/random.h"
#include "tests/game/stage/scene_effects_fixture.h"

#include <cmath>

namespace korvend::stage::test {
namespace {

using effects::EffectCallKind;

// One spawn per kind at point 1, checked through record 0. Kind 3 takes no record at all, while 33
// and 100 take one but make none of B, C and D.
TEST_F(SceneEffectsTest, EachKindTakesItsRecordAndObjects) {
  struct Case {
    int32_t kind;
    bool in_use;
    std::array<bool, 3> handles;  // B, C, D made (A's models need their packages)
    int32_t body_type;            // the first CreateEffectObject's effect id, -1 none
  };
  const Case cases[] = {
      {3, false, {false, false, false}, -1},  {33, true, {false, false, false}, -1}, {34, true, {true, false, false}, 3},
      {45, true, {true, false, false}, 4},    {38, true, {true, false, false}, 8},   {42, true, {true, false, false}, 72},
      {100, true, {false, false, false}, -1}, {101, true, {true, true, true}, 77},   {32, true, {true, false, false}, 1},
  };
  for (const Case& c : cases) {
    // Every case reads record 0, which holds the new spawn only if the rebuild has left it free of
    // the previous kind.
    BuildPoints();
    effects::ClearEffectCalls();
    Spawn(c.kind, 1);
    SceneEffectRecord& r = Record(0);
    EXPECT_EQ(r.in_use != 0u, c.in_use) << "kind " << c.kind;
    // Handle 0 is A, so the loop starts at 1 and h - 1 finds the table column: handles[1] is B and
    // handles[3] is D.
    for (int h = 1; h < 4; ++h) EXPECT_EQ(r.handles[h] != 0u, c.handles[h - 1]) << "kind " << c.kind << " handle " << h;
    const auto created = Calls(EffectCallKind::kCreateEffectObject);
    if (c.body_type < 0) {
      EXPECT_TRUE(created.empty()) << "kind " << c.kind;
    } else {
      ASSERT_FALSE(created.empty()) << "kind " << c.kind;
      EXPECT_EQ(created[0].args[0], static_cast<uint32_t>(c.body_type));
      EXPECT_EQ(static_cast<int32_t>(created[0].args[1]), c.kind == 42 || c.kind == 101 ? -1 : 8);
    }
    if (c.in_use) {
      EXPECT_EQ(float{r.duration}, 11.0f) << "the event's value plus one";
    }
  }
}

TEST_F(SceneEffectsTest, PlacementAndDirectionAtTheNearOffset) {
  BuildPoints();
  Spawn(34, 0);
  const auto created = Calls(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 1u);
  // Point 0 (10, 0, 5) under the identity twice, then the near offset on z.
  EXPECT_EQ(created[0].position, (std::array<float, 3>{10.0f, 0.0f, 5.0f + float{*kEffectOffsetNear}}));
  EXPECT_EQ(created[0].second, (std::array<float, 3>{0.0f, 0.0f, float{*kEffectDirZ}}));
}

// Point 7 does not exist, yet the spawn still claims record 0 and only the making of objects is
// skipped. That is why the filling loop starts at 1.
TEST_F(SceneEffectsTest, AMissingPointKeepsTheRecordWithoutObjectsAndTheSixtyFifthIsLost) {
  BuildPoints();
  Spawn(34, 7);
  EXPECT_NE(Record(0).in_use, 0u);
  EXPECT_EQ(Record(0).handles[0], 0u);
  EXPECT_TRUE(effects::GetEffectCalls().empty());
  for (int i = 1; i < kSceneEffectRecords; ++i) Spawn(2, 0);
  Spawn(33, 0, 99);
  // The value 99 gives a duration of 99 + 1 = 100, which the other spawns do not have, so a 100 in
  // the table would show that the extra spawn got in.
  for (const SceneEffectRecord& r : work_->effects) EXPECT_NE(float{r.duration}, 100.0f) << "the 65th took a record";
}

TEST_F(SceneEffectsTest, GroupKindLastsItsFixedLifetimeAndEndsWhenItsGroupFinishes) {
  BuildPoints();
  Spawn(1, 0, 500);
  EXPECT_EQ(float{Record(0).duration}, float{*kGroupEffectDuration});
  // A group of the families' pool stands in for the one the spawn made.
  const uint32_t group = effects::AllocDefaultEffectObject();
  ASSERT_NE(group, 0u);
  Record(0).handles[0] = group;
  UpdateSceneEffects(work_);
  EXPECT_EQ(float{Record(0).duration}, float{*kGroupEffectDuration}) << "a running group keeps its record";
  // The bit 0x20000000 marks the group as finished. The next update answers by setting the
  // duration to 0, and the one after releases the record, because its timer can no longer be below
  // the duration.
  GuestRecord<effects::EffectObject>(group)->flags = GuestRecord<effects::EffectObject>(group)->flags | 0x20000000u;
  UpdateSceneEffects(work_);
  EXPECT_EQ(float{Record(0).duration}, 0.0f);
  UpdateSceneEffects(work_);
  EXPECT_EQ(Record(0).in_use, 0u);
}

TEST_F(SceneEffectsTest, TheAdvancedKindsStartNinetyStepsIn) {
  for (const auto& [kind, steps] : {std::pair{34, 0u}, std::pair{35, 90u}, std::pair{38, 0u}, std::pair{39, 90u},
                                    std::pair{44, 90u}, std::pair{45, 0u}}) {
    BuildPoints();
    Spawn(kind, 0);
    ASSERT_NE(Record(0).handles[1], 0u) << kind;
    EXPECT_EQ(uint32_t{GuestRecord<effects::EffectObject>(Record(0).handles[1])->age}, steps) << "kind " << kind;
  }
}

TEST_F(SceneEffectsTest, TheBackKindTurnsByTheDefaultViewsAxis) {
  float axis[3];
  {
    GuestStackScratch scratch(16);
    // The default view is pushed only for this query and popped again, which leaves the view stack
    // as it was. The axis is copied out before the scratch goes out of scope.
    views::PushView(views::GetDefaultViewId());
    views::GetViewAxis(GuestPtr<be_f32>(scratch.address()));
    views::PopView();
    for (int c = 0; c < 3; ++c) axis[c] = GuestRecord<be_f32>(scratch.address())[c];
  }
  BuildPoints();
  for (const auto& [point, yaw] : {std::pair{1, 0.0f}, std::pair{2, 3.14159265f}}) {
    std::memset(static_cast<void*>(work_->effects), 0, sizeof(work_->effects));
    Spawn(32, point);
    // D = Rz(0) x Ry(yaw + offset) x Rx(0) x (0, 0, z).
    const float turn = yaw + float{*kYawOffset};
    // Multiplied out, D is (sin(turn) * z, 0, cos(turn) * z), so the axis's y component drops out
    // of the dot product. The two yaws lie half a turn apart, which flips the sign: one point must
    // keep kind 32 and the other must become 33.
    const float dot = (std::sin(turn) * axis[0] + std::cos(turn) * axis[2]) * float{*kEffectDirZ};
    // Stays away from zero, where rounding alone could decide the sign and with it the expected
    // kind.
    ASSERT_GT(std::fabs(dot), 0.5f);
    EXPECT_EQ(int32_t{Record(0).kind}, dot < 0.0f ? 33 : 32) << "yaw " << yaw;
    // A record spawned directly as kind 33 has no B, but one turned from 32 to 33 does.
    EXPECT_NE(Record(0).handles[1], 0u) << "the turned record keeps its objects";
  }
}

// The next `count` draws of the scatter's two ranges in order.
std::vector<float> ScatterDraws(int count) {
  std::vector<float> draws;
  for (int i = 0; i < count; ++i) {
    // Even draws use the y range and odd draws the z range, so 2k and 2k + 1 form a pair. The
    // calls advance the shared generator, so a caller has to seed again before running the code it
    // compares.
    draws.push_back(i % 2 == 0 ? math::RandomFloatRange(*kScatterYMin, *kScatterYMax)
                               : math::RandomFloatRange(*kDriftScale, *kScatterZMax));
  }
  return draws;
}

TEST_F(SceneEffectsTest, TheScatterDrawsTenAtSpawnAndTenEachFrame) {
  BuildPoints();
  crt::srand(7);
  const std::vector<float> expected = ScatterDraws(20);
  const effects::test::HeldEffectPool full;  // objects would draw for their particles
  crt::srand(7);
  Spawn(101, 1);
  const auto created = Calls(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(created.size(), 3u);
  // The first object uses the fixed maximum, not a draw. The second takes draw 0 as its y, and the
  // third takes draw 3, the z of the second pair.
  EXPECT_EQ(created[0].second[1], float{*kScatterYMax});
  EXPECT_EQ(created[1].second[1], expected[0]);
  EXPECT_EQ(created[2].second[2], expected[3]);
  EXPECT_EQ(created[0].position[1], 0.0f) << "the height moves into the matrix";
  EXPECT_EQ(created[0].matrix[7], 2.0f);
  // The generator's position tells how many draws were made: after ten, the next is index 10. That
  // index is even, so the probe has to use the y range.
  EXPECT_EQ(math::RandomFloatRange(*kScatterYMin, *kScatterYMax), expected[10]) << "exactly ten draws";

  crt::srand(7);
  const std::vector<float> frame = ScatterDraws(11);
  crt::srand(7);
  UpdateSceneEffects(work_);
  EXPECT_EQ(math::RandomFloatRange(*kScatterYMin, *kScatterYMax), frame[10]) << "ten draws a frame";
  Record(0).point = 9;
  crt::srand(7);
  UpdateSceneEffects(work_);
  EXPECT_EQ(math::RandomFloatRange(*kScatterYMin, *kScatterYMax), frame[0]) << "no draws without the point";
}

TEST_F(SceneEffectsTest, ARecordLastsWhileItsTimerStaysBelowItsDuration) {
  BuildPoints();
  // Half a step per update puts the timer at 0.5, below the duration of 0 + 1, and then at exactly
  // 1.0, where the record is released. The timer keeps that last value while the handles are
  // zeroed.
  work_->frame_step = 0.5f;
  Spawn(34, 0, 0);
  EXPECT_EQ(float{Record(0).duration}, 1.0f);
  UpdateSceneEffects(work_);
  EXPECT_NE(Record(0).in_use, 0u);
  EXPECT_EQ(float{Record(0).timer}, 0.5f);
  UpdateSceneEffects(work_);
  EXPECT_EQ(Record(0).in_use, 0u) << "a timer equal to the duration releases";
  EXPECT_EQ(float{Record(0).timer}, 1.0f);
  for (uint32_t h : {Record(0).handles[0].get(), Record(0).handles[1].get()}) EXPECT_EQ(h, 0u);
}

TEST_F(SceneEffectsTest, ReleaseFinishesTheBodyByKind) {
  using effects::LinkedObjectCall;
  // The second number is the value passed when the release marks B, or -1 where no mark is
  // expected.
  for (const auto& [kind, release] : {std::pair{34, 0}, std::pair{36, 1}, std::pair{100, -1}, std::pair{1, -1}}) {
    BuildPoints();
    Spawn(kind, 0, 0);
    Record(0).duration = 1.0f;  // kind 1's own lifetime is longer
    // Release zeroes the handles, so they are read beforehand to compare with the logged calls.
    const uint32_t a = Record(0).handles[0];
    const uint32_t b = Record(0).handles[1];
    effects::ClearLinkedObjectCalls();
    UpdateSceneEffects(work_);
    ASSERT_EQ(Record(0).in_use, 0u);
    std::vector<LinkedObjectCall> marks, detaches;
    for (const LinkedObjectCall& c : effects::GetLinkedObjectCalls()) {
      (c.kind == LinkedObjectCall::Kind::kMarkUsed ? marks : detaches).push_back(c);
    }
    if (release < 0) {
      EXPECT_TRUE(marks.empty()) << "kind " << kind;
      EXPECT_EQ(detaches.size(), a != 0u ? 1u : 0u) << "kind " << kind << " detaches only A";
    } else {
      ASSERT_EQ(marks.size(), 1u) << "kind " << kind;
      EXPECT_EQ(marks[0].address, b);
      EXPECT_EQ(marks[0].a, static_cast<uint32_t>(release)) << "kind " << kind;
    }
    for (const uint32_t h : {Record(0).handles[0].get(), Record(0).handles[1].get()}) EXPECT_EQ(h, 0u);
  }
}

TEST_F(SceneEffectsTest, TheBackKindDriftsOnlyInFrontAndTheTurnedOneAlways) {
  for (const auto& [kind, depth, drifts] : {std::tuple{32, 0.0f, true}, std::tuple{32, -1000.0f, false},
                                            std::tuple{33, -1000.0f, true}}) {
    BuildPoints();
    // Spawning 33 directly makes no object B to move, so that case is spawned as 32 and
    // relabelled. Writing the kind also undoes a turn made by the spawn itself.
    Spawn(kind == 33 ? 32 : kind, 0);
    Record(0).kind = kind;
    for (int i = 0; i < 16; ++i) work_->view_matrix_b[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // Indices 0, 5, 10 and 15 hold the identity's ones, and 11 is the z translation. A depth of
    // -1000 carries point 0, at z 5, far to the negative side.
    work_->view_matrix_b[11] = depth;
    for (int c = 0; c < 3; ++c) work_->path_step[c] = 2.0f;
    effects::ClearEffectCalls();
    UpdateSceneEffects(work_);
    const auto drift = Calls(EffectCallKind::kSetInstancePosition);
    ASSERT_EQ(drift.size(), drifts ? 1u : 0u) << "kind " << kind << " depth " << depth;
    if (drifts) {
      EXPECT_EQ(drift[0].position[0], 2.0f * float{*kDriftScale});
    }
  }
}

TEST_F(SceneEffectsTest, RecordsSharingPointsArePlacedAsEachWouldBeAlone) {
  constexpr int32_t kPoints[] = {1, 2, 1, 7, 0, 2};
  constexpr int kCount = static_cast<int>(std::size(kPoints));
  BuildPoints();
  for (int32_t point : kPoints) Spawn(34, point);
  // Switches records through in_use alone. This bypasses the release, so the handles survive and a
  // record can take part in a later run. A negative argument turns all six on.
  auto update_only = [&](int only) {
    for (int k = 0; k < kCount; ++k) {
      Record(k).in_use = only < 0 || k == only ? 1u : 0u;
      Record(k).timer = 0.0f;
    }
    effects::ClearEffectCalls();
    UpdateSceneEffects(work_);
    return Calls(EffectCallKind::kApplyObjectTransform);
  };
  std::vector<effects::EffectCall> alone;
  for (int n = 0; n < kCount; ++n) {
    for (const effects::EffectCall& c : update_only(n)) alone.push_back(c);
  }
  ASSERT_EQ(alone.size(), static_cast<size_t>(kCount - 1)) << "the record on the missing point 7 is not placed";
  // If both points faced the same way, a placement carried over from one record to the next would
  // go unnoticed.
  EXPECT_NE(alone[0].second, alone[1].second) << "points 1 and 2 face apart";
  const auto together = update_only(-1);
  ASSERT_EQ(together.size(), alone.size());
  // Both lists skip the record at point 7 and keep the table's order, so index 3 is record 4, at
  // point 0, in each.
  for (size_t n = 0; n < alone.size(); ++n) {
    EXPECT_EQ(together[n].position, alone[n].position) << n;
    EXPECT_EQ(together[n].second, alone[n].second) << n;
  }
}

TEST_F(SceneEffectsTest, AnUnresolvedPointFreezesTheObjectsButTheTimerRuns) {
  BuildPoints();
  Spawn(34, 0);
  // The record already has its objects from point 0 when its point stops resolving. The update
  // then makes no effect calls but still adds its step of 1 to the timer, so the record can
  // expire.
  Record(0).point = 5;
  effects::ClearEffectCalls();
  UpdateSceneEffects(work_);
  EXPECT_TRUE(effects::GetEffectCalls().empty());
  EXPECT_EQ(float{Record(0).timer}, 1.0f);
}

}  // namespace
}  // namespace korvend::stage::test
