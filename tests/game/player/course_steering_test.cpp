// Course steering over course points of lane tracks: the flag, failed lookups,
// the rate limit, the two pitch laws and weights that never fall.

#include "game/player/course_steering.h"
#include "game/player/image_constants_player_motion.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/task11_tracks.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr uint32_t kCourseSteering = 0x00002000;
constexpr int32_t kHint = 5;

class CourseSteeringTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    PlayerRecord& r = Record(0);
    // Both flags are set here; a test that wants steering off assigns kPlayerLocal alone.
    r.flags = kPlayerLocal | kCourseSteering;
    r.course_index = kHint;
    r.forward_speed = 10.0f;
    r.motion_params.words[kBendGain] = 0.8f;
    r.motion_params.words[kPitchGain] = 0.5f;
    r.motion_params.words[kClimbRatio] = 0.1f;  // climb reach g = 1
    r.motion_params.words[kPitchAngleFactor] = 2.0f;
  }
  // Runs the routine on three values starting at 7, 8, 9.
  void Run() {
    // The start values differ from each other and from zero, so an output the routine leaves alone
    // can be told from one it clears or swaps.
    be_f32* v = scratch_.as<be_f32>();
    v[0] = 7.0f;
    v[1] = 8.0f;
    v[2] = 9.0f;
    ComputeCourseSteering(Guest(0), GuestPtrTo(&v[0]), GuestPtrTo(&v[1]), GuestPtrTo(&v[2]));
  }
  float Value(int i) const { return scratch_.as<be_f32>()[i]; }

  GuestStackScratch scratch_{3 * sizeof(be_f32)};
  korvend::test::Task11Tracks tracks_;
};

TEST_F(CourseSteeringTest, FlagClearZeroesOnlyTheWeights) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  r.steer_weight_x = 0.5f;
  r.steer_weight_y = 0.5f;
  r.side_overshoot = 2.0f;
  Run();
  EXPECT_EQ(Value(0), 7.0f);
  EXPECT_EQ(Value(1), 8.0f);
  EXPECT_EQ(Value(2), 9.0f);
  EXPECT_EQ(float{r.steer_weight_x}, 0.0f);
  EXPECT_EQ(float{r.steer_weight_y}, 0.0f);
  EXPECT_EQ(float{r.side_overshoot}, 0.0f);
  // With the flag clear the hint survives, whereas a failed lookup would have replaced it with -1.
  EXPECT_EQ(r.course_index, kHint) << "nothing looked up";
}

TEST_F(CourseSteeringTest, FailedLookupsDecayTheHeldValues) {
  PlayerRecord& r = Record(0);
  r.held_steer_x = 0.5f;
  r.held_steer_y = -0.4f;
  r.steer_weight_x = 0.3f;
  tracks_.Lose(kHint);
  Run();
  EXPECT_EQ(r.course_index, -1) << "neither the hint nor any track";
  // Each held value loses the fraction kSteerDecay of itself, so -0.4 rises towards zero as 0.5
  // falls. EXPECT_EQ compares exactly, so these expressions must keep their order of operations;
  // an equal formula such as 0.5 * (1 - decay) could round differently.
  EXPECT_EQ(Value(0), 0.5f - 0.5f * *kSteerDecay);
  EXPECT_EQ(Value(1), -0.4f - -0.4f * *kSteerDecay);
  EXPECT_EQ(Value(2), 0.0f);
  EXPECT_EQ(float{r.steer_weight_x}, 0.0f);
}

TEST_F(CourseSteeringTest, ALostHintIsLookedUpAgainOnAnyTrack) {
  PlayerRecord& r = Record(0);
  tracks_.Lose(kHint);
  tracks_.SetLane(2, 100.0f, 0.0f);
  Run();
  EXPECT_EQ(r.course_index, 2);
  // This is a lower bound because a successful lookup can also raise the weight within the same
  // call.
  EXPECT_GE(float{r.steer_weight_x}, float{*kSteerWeightStart}) << "the weights restart";
}

TEST_F(CourseSteeringTest, LateralMovesAtMostTheSteerRate) {
  PlayerRecord& r = Record(0);
  tracks_.SetLane(kHint, 100.0f, 0.0f);
  Run();
  // The weight covers the fraction kSteerRate of the way from 0 to its target, bend gain times
  // kPushScale. The new weight, not the old one, then scales the output of the same call.
  const float weight = 0.0f + (0.8f * *kPushScale - 0.0f) * *kSteerRate;
  EXPECT_EQ(float{r.steer_weight_x}, weight);
  // The lane lies 100 to the side, yet the held value of 0 moves by kSteerRate at most before the
  // weight is applied.
  EXPECT_EQ(Value(0), 0.0f + (*kSteerRate - 0.0f) * weight);
  EXPECT_EQ(r.course_index, kHint);
}

TEST_F(CourseSteeringTest, PitchLawsAtTheBandEdgeAndWithoutReach) {
  struct Case {
    const char* what;
    float climb;
    bool arcsine;
  };
  for (const Case& c : {Case{"|dv| = |band| uses the arcsine", 0.1f, true},
                        Case{"a reach below epsilon the quadratic", 0.0f, false}}) {
    PlayerRecord& r = Record(0);
    r.motion_params.words[kClimbRatio] = c.climb;
    // Both cases use the same record, and a weight never falls while lookups succeed, so the first
    // case's results would carry into the second without this reset.
    r.steer_weight_y = 0.0f;
    r.held_steer_y = 0.0f;
    // The reach is climb ratio times forward speed: 0.1 * 10 = 1 in the first case, where dv sits
    // exactly on the band edge, and 0 in the second, where dividing by it is impossible.
    const float g = c.climb * 10.0f;
    const float dv = c.arcsine ? *kPitchBand * g : 8.0f;
    tracks_.SetLane(kHint, 0.0f, dv);
    Run();
    float v;
    if (c.arcsine) {
      // The cap at 1 keeps the argument within the range of the arcsine. The arcsine is taken in
      // double and narrowed to float before the halving, which the exact comparison below depends
      // on.
      const float t = std::fmin(dv / (g * *kPitchSpan), 1.0f);
      v = static_cast<float>(std::asin(static_cast<double>(t))) / 2.0f;
    } else {
      const float x = *kMinorFactor * dv;
      v = 0.0f + (x * x - 0.0f) / 0.5f;
    }
    const float c0 = 0.5f * *kPitchWeightScale;
    // Unlike the lateral weight, the pitch weight reaches its target in one call, with no rate
    // applied.
    EXPECT_EQ(float{r.steer_weight_y}, c0) << c.what;
    EXPECT_EQ(Value(1), 0.0f + (std::fmin(v, 1.0f) - 0.0f) * c0) << c.what;
  }
}

TEST_F(CourseSteeringTest, WeightsNeverFallWhileTheLookupsSucceed) {
  PlayerRecord& r = Record(0);
  r.steer_weight_x = 0.95f;
  r.steer_weight_y = 0.9f;
  // The pitch weight of 0.9 is already above its target, so the call must keep it. Weights do drop
  // to zero when the flag is clear, and the lateral one also when the lookups fail.
  tracks_.SetLane(kHint, 10.0f, 8.0f);  // pitch weight target 0.25
  Run();
  EXPECT_EQ(float{r.steer_weight_x}, 0.95f);
  EXPECT_EQ(float{r.steer_weight_y}, 0.9f);
}

}  // namespace
}  // namespace korvend::player
