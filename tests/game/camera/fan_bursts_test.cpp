// Fan bursts over the test pool with EF6's recorded children: what a start
// throws from which entries, the debris walk, the lift and drift, and the
// update's stages launched on the clock units of the stage table.

#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/fan_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/trail_bursts.h"
#include "tests/game/camera/group_fixture.h"

#include <cmath>

namespace korvend::camera::test {
namespace {

// Starts group kind 7 with InitFanBurst, steps it with UpdateFanBurst and reads the outcome from
// the recorded effect calls and the burst object. The record grows until ClearEffectCalls, so a
// test clears it right before the step it wants to look at. An update advances the burst's clock
// by the game clock's rate, and a stage launches in the update that begins on its stage time. The
// tests edit the parameter record and the stage times inside the title image, so both are saved
// before and put back after each test.
constexpr int32_t kFan = 7;

class FanBurstsTest : public GroupFixture {
 protected:
  // The base SetUp comes first, since view_ is used right after it. The whole tables are saved, so
  // a test may change any entry.
  void SetUp() override {
    GroupFixture::SetUp();
    saved_params_ = *FanBurstParamRecords;
    saved_times_ = *FanStageTimes;
    for (be_f32& p : view_->position) p = 0.0f;
    view_->position[2] = 10.0f;  // the view looks down -z at the origin: d = (0, 0, -1)
    for (be_f32& c : gEmitterTableWords->fan_shift) c = 0.0f;
    // A fixed seed makes the random draws of a start the same in every run.
    crt::srand(11);
  }
  void TearDown() override {
    *FanBurstParamRecords = saved_params_;
    *FanStageTimes = saved_times_;
    // The shift lives in a global record that the next start reads, so it is cleared here as well
    // as in SetUp.
    for (be_f32& c : gEmitterTableWords->fan_shift) c = 0.0f;
    GroupFixture::TearDown();
  }
  // Finds the record through the kind table, so an edit lands where the row for kind 7 points.
  static TrailBurstParams& Params() { return *GuestRecord<TrailBurstParams>((*EffectGroupParams)[kFan]); }
  static TrailBurstObject& Burst(uint32_t object) { return ObjectAs<TrailBurstObject>(object); }
  // Clears the record first, so the calls read afterwards belong to this start alone. The init
  // result is checked with EXPECT, because ASSERT can't be used in a function that returns a
  // value.
  uint32_t Start(Vec3 at = {0, 0, 0}) {
    effects::ClearEffectCalls();
    const uint32_t object = GroupObjectOf(kFan, at);
    EXPECT_EQ(InitFanBurst(object), 1u);
    return object;
  }
  // Keeps the transform calls whose first argument is the given child, in the order they were
  // made. An empty result means the child was not launched again.
  static std::vector<effects::EffectCall> AppliedTo(uint32_t child) {
    std::vector<effects::EffectCall> out;
    for (const auto& c : CallsOf(effects::EffectCallKind::kApplyObjectTransform)) {
      if (c.args[0] == child) out.push_back(c);
    }
    return out;
  }
  // Steps the burst from clock `from` at `rate` until it passes `to`; the
  // frames that launched a fan, by the clock unit they reached.
  std::vector<int32_t> StageUnits(uint32_t object, float rate, float to) {
    TrailBurstObject& o = Burst(object);
    tasks::gGameClock->rate = rate;
    std::vector<int32_t> units;
    // The cap of 64 frames ends the loop even if the clock never gets past the limit.
    for (int f = 0; o.clock <= to && f < 64; ++f) {
      effects::ClearEffectCalls();
      // Read before the update, which moves the clock on; a launch belongs to the unit the frame
      // began with.
      const float t = o.clock;
      UpdateFanBurst(object);
      if (!AppliedTo(o.parts[kTrailChild]).empty()) units.push_back(static_cast<int32_t>(t));
    }
    return units;
  }

  std::array<TrailBurstParams, kFanBurstParamKinds.size()> saved_params_{};
  std::array<be_i32, kFanStages> saved_times_{};
};

TEST_F(FanBurstsTest, AStartThrowsItsSixChildrenAndLeavesTheSprayAndRingWordsEmpty) {
  (*figures::gBrmvPointTable)[kReferencePoint].position[0] = 1.0f;
  // The view moves to x = 1 along with the reference point, so its direction stays (0, 0, -1) and
  // offsets show up on z alone.
  view_->position[0] = 1.0f;
  const uint32_t object = Start();
  const TrailBurstObject& o = Burst(object);
  EXPECT_EQ(o.frame.type, kTrailBurstObjectType);
  EXPECT_NE(o.frame.flags & effects::kEffectAutoRemove, 0u);
  const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  std::vector<uint32_t> kinds;
  for (const auto& c : made) kinds.push_back(c.args[0]);
  // The later checks rely on this order: fan, scatter, front, back, then the two debris children.
  EXPECT_EQ(kinds, (std::vector<uint32_t>{67, 66, 68, 48, 65, 69}));
  EXPECT_EQ(made[0].position, (Vec3{1, 0, -*TrailLaunchOffset})) << "the fan launches ahead of the moved position";
  EXPECT_EQ(made[1].position, (Vec3{1, 0, 0})) << "the scatter starts at the moved position";
  EXPECT_EQ(made[2].position, (Vec3{1, 0, -*FrontOffset}));
  EXPECT_EQ(made[3].position, (Vec3{1, 0, *RingOffset}));
  EXPECT_EQ(o.parts[kSprayChild], 0u);
  EXPECT_EQ(o.parts[kRingChild], 0u);
  EXPECT_EQ(CallsOf(effects::EffectCallKind::kSetInstancePosition).size(), 0u);
  EXPECT_EQ(Read3(o.frame.position), (Vec3{1, 0, 0})) << "a zero shift moves nothing";
  // The drift is drawn at random and kept in the first trail speed, so only its range can be
  // checked.
  const float drift = ObjectAs<TrailBurstObject>(object).trail_speeds[0];
  EXPECT_GE(drift, *FanDriftMin);
  EXPECT_LE(drift, *FanDriftMax);
  ASSERT_NE(o.parts[kPartEmitter], 0u);
  EXPECT_EQ(Read3(Frame(o.parts[kPartEmitter]).position), (Vec3{1, 0, 0}));
}

TEST_F(FanBurstsTest, TheShiftLiftsAndDriftsThePositionButNotTheChildren) {
  gEmitterTableWords->fan_shift[0] = 2.0f;
  gEmitterTableWords->fan_shift[1] = 3.0f;
  gEmitterTableWords->fan_shift[2] = 3.0f;
  Params().scale = 2.0f;
  const uint32_t object = Start();
  TrailBurstObject& o = Burst(object);
  // Still the value the start used, because nothing redraws it until a stage launches.
  const float drift = FanDriftFactor(o);
  // The 3 is the shift and the 2 the scale.
  EXPECT_FLOAT_EQ(o.frame.position[1], *FanLift * 3.0f * 2.0f);
  // The drift runs along the view direction, hence the minus sign. Its two factors of 2 are the
  // first shift word and the scale.
  EXPECT_FLOAT_EQ(o.frame.position[2], -drift * 2.0f * 2.0f);
  const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  EXPECT_EQ(made[1].position, (Vec3{0, 0, 0})) << "the scatter uses the position before the shift";
  EXPECT_EQ(Read3(Frame(o.parts[kPartEmitter]).position), Read3(o.frame.position)) << "the emitter after it";
}

TEST_F(FanBurstsTest, AnEmptyScatterComesFromTheFirstFanEntryAndDebrisFromTheWalkedPoint) {
  // Without scatter or debris entries, the children that would use them must fall back on other
  // points.
  Params().scatter_count = 0;
  Params().debris_count = 0;
  Start();
  auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  EXPECT_EQ(made[1].position, made[0].position);
  EXPECT_EQ(made[1].source[1], made[0].source[1]) << "with the first fan velocity";
  EXPECT_EQ(made[4].position, (Vec3{0, 0, *RingOffset})) << "no debris: the back point";
  EXPECT_EQ(made[5].position, (Vec3{0, 0, *RingOffset}));

  Params().debris_count = 3;
  const uint32_t object = Start();
  const TrailBurstObject& o = Burst(object);
  made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  // The walk begins DebrisOffset ahead of the position, which is -z for this view.
  Vec3 walked = {0, 0, -*DebrisOffset};
  for (int32_t k = 0; k < kDebrisLimit; ++k) {
    const DebrisMotion& piece = DebrisAt(Burst(object), k);
    // Each piece adds its own step to the point before it, so piece 2 lies at the start plus the
    // steps of pieces 0, 1 and 2. The z step is 0, so the walk stays in one plane.
    walked[0] += piece.spare[0];
    walked[1] += piece.spare[1];
    EXPECT_EQ(float{piece.spare[2]}, 0.0f);
    for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(piece.position[a], walked[a]) << k;
  }
  // If every step were zero the sums above would still match, so this makes sure the pieces really
  // spread.
  EXPECT_NE(Read3(DebrisAt(Burst(object), 0).position), Read3(DebrisAt(Burst(object), 2).position));
  for (int a = 0; a < 3; ++a) {
    EXPECT_FLOAT_EQ(made[4].position[a], walked[a]) << "both debris children at the last point";
    EXPECT_FLOAT_EQ(made[5].position[a], walked[a]);
  }
  EXPECT_NE(o.debris_a, 0u);
}

TEST_F(FanBurstsTest, StagesLaunchOnlyWhenTheClockUnitReachesAStageTime) {
  struct Case {
    float rate;
    std::array<int32_t, kFanStages> times;
    std::vector<int32_t> units;  // the clock values of the frames that launched
  };
  // At rate 2 the clock reads 0, 2, 4, 6, 8, 10, 12, so of the times 2, 3, 6, 8, 9 only 2, 6 and 8
  // are ever met.
  const Case cases[] = {
      {1.0f, {2, 4, 6, 8, 10}, {2, 4, 6, 8, 10}},
      {2.0f, {2, 3, 6, 8, 9}, {2, 6, 8}},  // odd units are stepped over
      {1.0f, {0, -1, 3, 3, 5}, {3, 5}},    // never at 0 or below; a repeated time once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    for (int i = 0; i < kFanStages; ++i) (*FanStageTimes)[static_cast<size_t>(i)] = c.times[static_cast<size_t>(i)];
    const uint32_t object = Start();
    // The limit of 12 lies past the last stage time in the table, so a late or extra launch would
    // be seen too.
    EXPECT_EQ(StageUnits(object, c.rate, 12.0f), c.units);
  }
}

TEST_F(FanBurstsTest, AStageLaunchesItsIndexInOffsetsAlongTheViewWithTheStageTimeDepth) {
  *FanStageTimes = {be_i32{1}, be_i32{2}, be_i32{2}, be_i32{3}, be_i32{4}};
  Params().scale = 1.0f;
  const uint32_t object = Start({0, 0, 0});
  TrailBurstObject& o = Burst(object);
  std::vector<float> launch_z;
  for (int f = 0; f < 5; ++f) {
    effects::ClearEffectCalls();
    // Read before the update, because a launch uses this value and then draws a new one.
    const float drift = FanDriftFactor(o);
    UpdateFanBurst(object);
    const auto fan = AppliedTo(o.parts[kTrailChild]);
    // Unit 0 matches no stage time, so the first frame has nothing to check.
    if (fan.empty()) continue;
    // A launch applies one transform for each trail of the fan.
    ASSERT_EQ(fan.size(), static_cast<size_t>(Params().trail_count.get()));
    launch_z.push_back(fan[0].position[2]);
    EXPECT_FLOAT_EQ(fan[0].second[2], -static_cast<float>(f) * *FanDepthRate) << "the stage time's depth, unit " << f;
    // The fifth source word is a guest address, and the float it points to is the size.
    EXPECT_FLOAT_EQ(GuestRecord<be_f32>(fan[0].source[4])[0], drift) << "the size drawn before";
    EXPECT_NE(FanDriftFactor(o), drift) << "and a new one after";
    EXPECT_EQ(AppliedTo(o.parts[kScatterChild]).size(), 1u);
    ASSERT_EQ(AppliedTo(o.parts[kFrontChild]).size(), 1u);
    EXPECT_EQ(AppliedTo(o.parts[kFrontChild])[0].position, fan[0].position);
  }
  // Units 1, 2, 3, 4 are stages 0, 1 (not 2), 3 and 4.
  ASSERT_EQ(launch_z.size(), 4u);
  // The offset is the stage index times this step. Stages 1 and 2 share time 2 and only stage 1
  // launches, so the offsets go 0, 1, 3, 4 and the gap shows that the index counts, not the number
  // of launches.
  const float step = *TrailLaunchOffset;
  EXPECT_FLOAT_EQ(launch_z[0], 0.0f) << "stage 0 at the position itself";
  EXPECT_FLOAT_EQ(launch_z[1], -step);
  EXPECT_FLOAT_EQ(launch_z[2], -3 * step);
  EXPECT_FLOAT_EQ(launch_z[3], -4 * step);
}

TEST_F(FanBurstsTest, TheFinishAndAStageShareAFrameAndAnEmptyFanSkipsItsTwoPuffs) {
  *FanStageTimes = {be_i32{1}, be_i32{2}, be_i32{3}, be_i32{4}, be_i32{5}};
  const uint32_t object = Start();
  TrailBurstObject& o = Burst(object);
  for (int32_t part = kTrailChild; part <= kBackChild; ++part) {
    // The spray and ring words are 0 in a fan burst, so they are skipped here; marking them would
    // write through a null object.
    if (o.parts[part] != 0u) Frame(o.parts[part]).flags = Frame(o.parts[part]).flags | effects::kEffectFinished;
  }
  UpdateFanBurst(object);  // clock 0
  EXPECT_NE(o.frame.flags & effects::kEffectFinished, 0u) << "null third word counts as finished";
  effects::ClearEffectCalls();
  UpdateFanBurst(object);  // clock 1: stage 0
  EXPECT_FALSE(AppliedTo(o.parts[kTrailChild]).empty()) << "the frame goes on after the finish";
  EXPECT_EQ(CallsOf(effects::EffectCallKind::kSetInstanceFactor).size(), 3u);
  // Two updates at rate 1 bring the clock to 2, so the finish did not stop it.
  EXPECT_FLOAT_EQ(o.clock, 2.0f);

  Params().trail_count = 0;
  const uint32_t empty = Start();
  effects::ClearEffectCalls();
  UpdateFanBurst(empty);
  // The second update begins at clock 1 and reaches stage 0, so the missing puffs come from the
  // empty fan and not from a stage that never came.
  UpdateFanBurst(empty);
  const TrailBurstObject& e = Burst(empty);
  EXPECT_TRUE(AppliedTo(e.parts[kScatterChild]).empty());
  EXPECT_TRUE(AppliedTo(e.parts[kFrontChild]).empty());
  EXPECT_NE(FanDriftFactor(Burst(empty)), 0.0f);
}

TEST_F(FanBurstsTest, TheChildrenAndEmitterFollowThePerRateReferenceWhileThePositionStays) {
  const uint32_t object = Start();
  TrailBurstObject& o = Burst(object);
  // Taken before the reference point moves, to compare with after the update.
  const Vec3 at = Read3(o.frame.position);
  (*figures::gBrmvPointTable)[kReferencePoint].position[1] = 2.0f;
  // The reference moved by 2 on y, and at rate 2 the children are carried 2 / 2 = 1.
  tasks::gGameClock->rate = 2.0f;
  effects::ClearEffectCalls();
  UpdateFanBurst(object);
  const auto carried = CallsOf(effects::EffectCallKind::kSetInstancePosition);
  ASSERT_EQ(carried.size(), 7u) << "the five watched words, the null third among them, and two debris";
  for (const auto& c : carried) EXPECT_EQ(c.position, (Vec3{0, 1, 0}));
  EXPECT_EQ(Read3(o.frame.position), at);
  // The clock steps by the full rate, while the movement above was divided by it.
  EXPECT_FLOAT_EQ(o.clock, 2.0f);
}

}  // namespace
}  // namespace korvend::camera::test
