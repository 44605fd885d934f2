// The stage motion parameters: the blend of two table entries into a
// record's block, the camera preset of the next stage, the authored table,
// and the stage blend while the stage events run a stage change.

#include "game/camera/camera_settings.h"
#include "game/camera/image_constants_camera.h"
#include "game/camera/main_camera_task.h"
#include "game/stage_events/stage_event_status.h"
#include "game/player/player_stage_blend.h"
#include "game/player/stage_motion_params.h"
#include "game/tasks/frame_timer.h"
#include "tests/game/player/player_stage_fixture.h"

#include <cmath>
#include <cstring>
#include <set>

namespace korvend::player {
namespace {

// Blends stage table entries into parameter blocks and checks the result word by word, then runs
// the per-frame stage blend on record 0 through finished, running and held stage changes. The
// first fixture works on a scratch block filled with this sentinel, so a word that still holds -7
// was not written. The second sets limits on stages 1 and 2 and loads stage 1 into the record
// before any update. Tests write to the live stage table and rely on the base fixture to restore
// it.
constexpr float kSentinel = -7.0f;
// Target word <- source word of the blended words, then of the copied ones.
constexpr std::pair<int, int> kBlended[] = {{6, 3},   {4, 4},   {7, 5},   {8, 6},   {9, 7},   {11, 9},
                                           {12, 10}, {13, 11}, {14, 12}, {15, 13}, {17, 14}, {34, 15},
                                           {35, 16}, {38, 17}, {26, 22}, {27, 23}, {28, 24}, {29, 25}};
// These words are not interpolated: at a factor of 0.37 they already hold entry b's value in full.
constexpr std::pair<int, int> kCopied[] = {{19, 26}, {20, 18}, {21, 19}, {23, 20}, {24, 21}};
// Together with the two pair lists and the computed words 0, 1, 2, 5 and 10, this set accounts for
// each word from 0 to 46. A word that gains a source has to leave this set.
const std::set<int> kUntouched = {3, 16, 18, 22, 25, 30, 31, 32, 33, 36, 37, 39, 40, 41, 42, 43, 44, 45, 46};

// Entries and block share one scratch allocation, because the blend takes guest pointers to all
// three.
struct BlendArea {
  StageMotionEntry a, b;
  StageParamBlock block;
};

class StageMotionParamsTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    area_ = scratch_.as<BlendArea>();
    // Each source word gets its own value, a from 1.5 to 27.5 and b from 100 to 178, so a wrong
    // index or the wrong entry shows up as a wrong number.
    for (int k = 0; k < 27; ++k) {
      area_->a.words[k] = 1.5f + static_cast<float>(k);
      area_->b.words[k] = 100.0f + 3.0f * static_cast<float>(k);
    }
    for (be_f32& w : area_->block.words) w = kSentinel;
  }
  void Blend(StageMotionEntry& a, StageMotionEntry& b, float t) {
    BlendPlayerMotionParams(GuestPtrTo(&area_->block), GuestPtrTo(&a), GuestPtrTo(&b), t);
  }
  float Word(int k) const { return area_->block.words[k]; }

  GuestStackScratch scratch_{sizeof(BlendArea)};
  BlendArea* area_ = nullptr;
};

TEST_F(StageMotionParamsTest, AnEntryBlendedWithItselfIsCopiedForAnyFactor) {
  StageMotionEntry& a = area_->a;
  // The difference of an entry with itself is zero, so even a factor of 5, outside the usual
  // range, must give the entry back.
  for (float t : {0.0f, 0.3f, 1.0f, 5.0f}) {
    SCOPED_TRACE(t);
    Blend(a, a, t);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Word(k), tasks::ScaleByFrameRate(a.words[k] * *kRateScale)) << k;
      EXPECT_NE(Word(k), float{a.words[k]}) << "a per-frame rate, not the table's per-second value";
    }
    for (auto [target, source] : kBlended) EXPECT_EQ(Word(target), float{a.words[source]}) << target;
    for (auto [target, source] : kCopied) EXPECT_EQ(Word(target), float{a.words[source]}) << target;
    EXPECT_EQ(Word(5), (float{a.words[3]} + float{a.words[4]}) * *kMidFactor) << "the middle of floor and ceiling";
    // Word 10 is a blended product divided by a blended weight. With one entry the weight cancels:
    // 9.5 * 2.5 / 2.5 = 9.5.
    EXPECT_EQ(Word(10), float{a.words[8]}) << "the weighted quotient of one entry";
    for (int k : kUntouched) EXPECT_EQ(Word(k), kSentinel) << k;
  }
}

TEST_F(StageMotionParamsTest, FactorOneGivesEntryBAndBetweenTheyBlendFused) {
  StageMotionEntry& a = area_->a;
  StageMotionEntry& b = area_->b;
  Blend(a, b, 1.0f);
  for (auto [target, source] : kBlended) EXPECT_EQ(Word(target), float{b.words[source]}) << target;
  for (auto [target, source] : kCopied) EXPECT_EQ(Word(target), float{b.words[source]}) << target;
  EXPECT_EQ(Word(10), float{b.words[8]});

  // 0.37 has no exact binary form, so the results depend on how the blend rounds.
  const float t = 0.37f;
  Blend(a, b, t);
  for (auto [target, source] : kBlended) {
    const float fa = a.words[source], fb = b.words[source];
    // A fused multiply-add rounds once, and the comparison is exact; a separate multiply and add
    // could differ in the last bit.
    EXPECT_EQ(Word(target), std::fmaf(fb - fa, t, fa)) << target;
  }
  for (auto [target, source] : kCopied) EXPECT_EQ(Word(target), float{b.words[source]}) << "copied at any factor";
  // Word 8 is weighted by word 1 before blending. Here the products are 23.75 and 12772, blending
  // to about 4740.6, and the weight blends to about 39.685, giving about 119.46. Blending word 8
  // directly would give about 51.87.
  const float pa = float{a.words[8]} * float{a.words[1]};
  const float pb = float{b.words[8]} * float{b.words[1]};
  const float l = std::fmaf(float{b.words[1]} - float{a.words[1]}, t, float{a.words[1]});
  EXPECT_EQ(Word(10), std::fmaf(pb - pa, t, pa) / l);
  // The speed is blended first and scaled to a per-frame rate afterwards.
  const float speed = std::fmaf(float{b.words[2]} - float{a.words[2]}, t, float{a.words[2]});
  EXPECT_EQ(Word(2), tasks::ScaleByFrameRate(speed * *kRateScale));
}

TEST_F(StageMotionParamsTest, TheNextStagesCameraPresetIsBlendedInFully) {
  // The main camera task is created before the overlay parameters are applied, and the test stops
  // here if that does not succeed.
  ASSERT_EQ(camera::CreateMainCameraTask(0), 1u);
  Stage(5).camera_preset = 1;
  flow::SetNextStageNumber(5);
  ApplyStageOverlayParams();
  // The bytes are compared whole, so a preset blended in only part of the way would fail.
  EXPECT_EQ(std::memcmp(camera::gCurrentCameraSettings.get(), &camera::CameraPresets->presets[1],
                        sizeof(camera::CameraSettings)),
            0);
  flow::SetNextStageNumber(99);  // outside the table: entry 0, preset 0
  ApplyStageOverlayParams();
  EXPECT_EQ(std::memcmp(camera::gCurrentCameraSettings.get(), &camera::CameraPresets->presets[0],
                        sizeof(camera::CameraSettings)),
            0);
}

TEST_F(StageMotionParamsTest, TheAuthoredTableKeepsTheFlightQuotientsFinite) {
  for (int n = 0; n < kStageMotionEntries; ++n) {
    SCOPED_TRACE(n);
    const StageMotionEntry& e = Stage(n);
    for (const be_f32& w : e.words) EXPECT_TRUE(std::isfinite(float{w}));
    // Speeds above zero, a floor strictly below the ceiling and a positive height margin keep
    // these values and the height range usable as divisors. An edited table entry has to keep to
    // them.
    for (int k : {kMotionMinimumSpeed, kMotionNormalSpeed, kMotionMaximumSpeed}) EXPECT_GT(float{e.words[k]}, 0.0f);
    EXPECT_LT(float{e.words[kMotionMinimumSpeed]}, float{e.words[kMotionNormalSpeed]}) << "the brake is slower";
    EXPECT_LT(float{e.words[kMotionFloor]}, float{e.words[kMotionCeiling]});
    EXPECT_GT(float{e.words[kMotionHeightMargin]}, 0.0f);
    EXPECT_TRUE(e.camera_preset == 0 || e.camera_preset == 1);
  }
  // An index below zero or one past the last entry falls back to entry 0. Addresses are compared,
  // so an equal copy elsewhere would not pass.
  EXPECT_EQ(StageMotionEntryFor(-1).address(), GuestPtrTo(&Stage(0)).address());
  EXPECT_EQ(StageMotionEntryFor(kStageMotionEntries).address(), GuestPtrTo(&Stage(0)).address());
  EXPECT_EQ(StageMotionEntryFor(3).address(), GuestPtrTo(&Stage(3)).address());
}

class StageBlendTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    // The limits must be in the table before the blend below copies stage 1 into the record.
    SetLimits(Stage(1), -10.0f, 30.0f);
    SetLimits(Stage(2), 0.0f, 100.0f);
    Stage(2).words[kMotionBendGain] = 3.0f;
    flow::SetStageNumber(1);
    flow::SetNextStageNumber(2);
    const GuestPtr<StageMotionEntry> one = GuestPtrTo(&Stage(1));
    // Blending stage 1 with itself is a plain load of its parameters into the record.
    BlendPlayerMotionParams(GuestPtrTo(&Record(0).motion_params), one, one, 1.0f);
    // These three start away from the values a completed change resets them to, -1 and 0, so the
    // reset can be seen.
    Record(0).course_index = 4;
    Record(0).steer_weight_x = 2.0f;
    Record(0).scalar_c = 9.0f;
  }
  void TearDown() override {
    stage_events::gStageEventStatus->flags = 0u;
    PlayerStageFixture::TearDown();
  }
  static void SetLimits(StageMotionEntry& e, float floor, float ceiling) {
    e.words[kMotionFloor] = floor;
    e.words[kMotionCeiling] = ceiling;
  }
};

TEST_F(StageBlendTest, ACompletedChangeKeepsTheRelativeHeightBetweenTheNewLimits) {
  struct Case {
    float old_floor, old_ceiling, y, new_y;
  };
  // The height is kept as a clamped share of the old range. For y = 10 between -10 and 30 the
  // share is 20 / 40 = 0.5, giving 50 between 0 and 100; y = 80 gives 2.25, held to 1. Equal
  // limits have no range to divide by and give the new floor.
  const Case cases[] = {
      {-10.0f, 30.0f, -10.0f, 0.0f},  // on the old floor: on the new one
      {-10.0f, 30.0f, 10.0f, 50.0f},  // half way
      {-10.0f, 30.0f, 80.0f, 100.0f}, // above the old ceiling: on the new one
      {-10.0f, 30.0f, -50.0f, 0.0f},  // below the floor
      {5.0f, 5.0f, 7.0f, 0.0f},       // equal limits: the new floor
  };
  stage_events::SetStageEventActive(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    // Each completed change writes the new limits into the record, so the old ones are set again
    // for every case. The word named kRiseCeiling holds the floor.
    Record(0).motion_params.words[kRiseCeiling] = c.old_floor;
    Record(0).motion_params.words[kCeiling] = c.old_ceiling;
    Record(0).position[1] = c.y;
    UpdatePlayerStageBlend(Guest(0));
    EXPECT_EQ(float{Record(0).position[1]}, c.new_y);
    EXPECT_EQ(Param(0, kRiseCeiling), 0.0f);
    EXPECT_EQ(Param(0, kCeiling), 100.0f);
    EXPECT_EQ(Param(0, 8), 3.0f) << "the next stage's bend gain";
    EXPECT_EQ(float{Record(0).scalar_c}, 0.0f);
    EXPECT_EQ(float{Record(0).steer_weight_x}, 0.0f);
    EXPECT_EQ(Record(0).course_index, -1);
  }
}

TEST_F(StageBlendTest, DuringAChangeTheLimitsHoldAndTheMiddleChangeIsKept) {
  stage_events::gStageEventStatus->flags = stage_events::StageEventFlag::Fading;
  stage_events::SetStageEventFloat(0.5f);
  Record(0).position[1] = 10.0f;
  UpdatePlayerStageBlend(Guest(0));
  // The record keeps stage 1's limits until the change completes, and the start height stays at
  // their middle, 10.
  EXPECT_EQ(Param(0, kRiseCeiling), -10.0f);
  EXPECT_EQ(Param(0, kCeiling), 30.0f);
  EXPECT_EQ(Param(0, kStartHeight), 10.0f);
  // 0.8 is stage 1's bend gain from the authored table, so the expected result is 1.9; retuning
  // that entry means changing this line.
  EXPECT_EQ(Param(0, 8), std::fmaf(3.0f - 0.8f, 0.5f, 0.8f)) << "the other words blend";
  // Half way, the floor is -5 and the ceiling 65, so their middle is 30. The shift from the
  // present middle goes into scalar_c, while the position itself does not move.
  EXPECT_EQ(float{Record(0).scalar_c}, 20.0f) << "the half-way limits' middle 30 minus 10";
  EXPECT_EQ(float{Record(0).position[1]}, 10.0f);
  EXPECT_EQ(Record(0).course_index, 4);

  // Flag A holds the blend; without flag B and the active flag nothing moves.
  for (uint32_t flag_b : {1u, 0u}) {
    stage_events::gStageEventStatus->flags = flag_b != 0 ? stage_events::StageEventFlag::Fading : 0u;
    stage_events::SetStageEventFlagA(flag_b);
    // The factor moves on from 0.5 to 0.9, so a blend that still ran would change the record's
    // words and fail the byte comparison.
    stage_events::SetStageEventFloat(0.9f);
    const PlayerRecord before = Record(0);
    UpdatePlayerStageBlend(Guest(0));
    EXPECT_EQ(std::memcmp(&before, &Record(0), sizeof(PlayerRecord)), 0) << flag_b;
  }
}

}  // namespace
}  // namespace korvend::player
