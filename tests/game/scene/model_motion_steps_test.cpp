// The speed blend of types 1/40 and the fade of types 2/41.

#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/model_motion_steps.h"
#include "tests/game/scene/pose_step_fixture.h"

#include <cmath>

namespace korvend::scene::test {
namespace {

using MotionStepsTest = PoseStepFixture;

struct FadeCase {
  const char* name;
  float frames;  // the step factor: rate = 1 / whole frames, 0 without one
  float level;
  bool still;
  float expected;
};

TEST_F(MotionStepsTest, FadeStepsTowardsItsTargetWithoutOvershoot) {
  // Rise 2 and fall 4 per unit rate.
  const FadeCase cases[] = {
      {"rise lands on one", 1.0f, 0.25f, true, 1.0f},
      {"rise by a quarter step", 4.0f, 0.0f, true, 0.5f},
      {"fall lands on zero", 4.0f, 0.5f, false, 0.0f},
      {"fall by an eighth step", 8.0f, 1.0f, false, 0.5f},
      {"no whole frame holds", 0.5f, 0.25f, true, 0.25f},
      {"at the target holds", 1.0f, 1.0f, true, 1.0f},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetFrames(c.frames);
    SetPose(52, c.level);
    Owner().speed_b = c.still ? -1.0f : 0.0f;
    StepModelFade(InstancePtr(), OwnerPtr());
    EXPECT_EQ(Pose(52), c.expected);
  }
}

TEST_F(MotionStepsTest, FadeTargetNeedsBothStillConditions) {
  Owner().speed_b = -1.0f;
  Owner().speed = *kStillSpeed;  // not below the still speed: falls
  SetPose(52, 1.0f);
  SetFrames(8.0f);
  StepModelFade(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(52), 0.5f);
}

struct SpeedCase {
  const char* name;
  float drive, speed, start, target;
};

TEST_F(MotionStepsTest, SpeedFollowsTargetFromDriveOrLoad) {
  // Record: load limits 0.2 / 0.8, gain 1, speeds 0.5 low, 2 high, 4 full drive, 1.5 idle.
  const SpeedCase cases[] = {
      {"drive", 0.5f, 0.0f, -1.0f, std::fma((4.0f - 2.0f) * 0.5f, 0.5f, 2.0f)},
      {"drive 0 low load", 0.0f, -1.0f, -1.0f, 0.5f},  // load 0: the low speed
      {"high load", 0.0f, 1.0f, -1.0f, 2.0f},          // load 1: the high speed
      {"middle load", 0.0f, 0.2f, -1.0f, 1.5f},
      {"partial low load", 0.0f, -0.8f, -1.0f, std::fma(-(1.5f - 0.5f), (0.2f - 0.5f * (1.0f - 0.8f)) / 0.2f, 1.5f)},
      {"follows when started", 0.5f, 0.0f, 1.0f, 2.5f},
  };
  const float follow = *kSpeedFollowFraction;
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Owner().drive = c.drive;
    Owner().speed = c.speed;
    SetPose(56, c.start);
    StepModelSpeedBlend(InstancePtr(), OwnerPtr());
    const float expected = c.start < 0.0f ? c.target : std::fma(c.target - c.start, follow, c.start);
    EXPECT_EQ(Pose(56), expected);
  }
}

TEST_F(MotionStepsTest, SpeedBlendDerivedValues) {
  SetPose(20, 2.0f);
  SetPose(44, 1.0f);
  SetPose(48, 0.3f);
  SetPose(56, -1.0f);
  Owner().speed = -1.0f;  // target: the low speed 0.5, below the floor and the bound
  StepModelSpeedBlend(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(48), std::fma(1.0f - 0.3f, float{*math::kCentringFactor}, 0.3f));
  EXPECT_EQ(Pose(36), -2.0f);
  EXPECT_EQ(Pose(40), *kMirrorScale * 2.0f);
  EXPECT_EQ(Pose(52), 0.0f);  // moving: the fade stays at zero

  // A target at or above the bound decays +48; a speed at the floor clears +36.
  Params().full_drive_speed = *flow::kDepthFadeStart;
  Owner().drive = 1.0f;
  SetPose(56, -1.0f);
  StepModelSpeedBlend(InstancePtr(), OwnerPtr());
  const float before = std::fma(1.0f - 0.3f, float{*math::kCentringFactor}, 0.3f);
  EXPECT_EQ(Pose(48), std::fma(-before, float{*kFactorDecay}, before));
  EXPECT_EQ(Pose(36), 0.0f);
}

TEST_F(MotionStepsTest, SpeedBlendWithoutRecordChangesNothing) {
  Entry().params = 0;
  SetPose(56, -1.0f);
  Owner().speed_b = -1.0f;
  StepModelSpeedBlend(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(56), -1.0f);
  EXPECT_EQ(Pose(52), 0.0f);
}

}  // namespace
}  // namespace korvend::scene::test
