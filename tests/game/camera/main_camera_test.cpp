/*
 * Steps the main camera task's update against a player record and reads the outcome from the
 * camera's work record and the current view. Tests set the player's position and fields through
 * the fixture, update, and compare with values recomputed from preset 0 and the image's rate
 * constants. The first update after a start or a placement reset snaps and later ones ease, so
 * many tests spend one update on placing before they change an input. Work, view and player state
 * carry over between updates, so the order of setters and updates matters.
 */
#include "tests/game/camera/camera_fixture.h"

#include "game/camera/camera_follow.h"
#include "game/camera/camera_settings.h"
#include "game/camera/image_constants_camera.h"
#include "game/math/image_constants_math.h"
#include "game/tasks/frame_timer.h"

#include <cmath>

namespace korvend::camera {
namespace {

const CameraSettings& Preset(int i) { return CameraPresets->presets[i]; }
// Height of the eye above the player, as the vertical leg of the preset's distance; a distance of
// 10 at 30 degrees would give 5 here and about 8.66 for the depth.
float Rise() { return Preset(0).distance * std::sin(Preset(0).elevation.get()); }
float Depth() { return Preset(0).distance * std::cos(Preset(0).elevation.get()); }

TEST_F(CameraTest, FirstUpdatePlacesBehindAndAboveWithoutBlendAndWritesTheView) {
  SetPosition(3.0f, 4.0f, 5.0f);
  Update();
  const MainCameraWork& w = Work();
  EXPECT_NE(w.flags & kCameraPlaced, 0u);
  EXPECT_FLOAT_EQ(w.eye_position[0], 3.0f);
  EXPECT_FLOAT_EQ(w.eye_position[1], 4.0f + Rise());
  EXPECT_FLOAT_EQ(w.eye_position[2], 5.0f + Depth());
  EXPECT_FLOAT_EQ(w.lead_x, 0.0f);
  EXPECT_FLOAT_EQ(w.lead_y, Preset(0).lead_factor_y * Rise());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.current_eye_offset[i].get(), w.eye_offset[i].get()) << i;
    EXPECT_EQ(w.current_target_offset[i].get(), w.target_offset[i].get()) << i;
  }
  const views::ViewRecord& view = CurrentView();
  EXPECT_EQ(view.mode, views::kViewModeLookAt);
  // Without a shake the re-derived eye is the placed one.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(view.param_a[i], w.eye_position[i], 1e-3f) << i;
  EXPECT_FLOAT_EQ(view.param_b[1], 4.0f + w.target_offset[1]);
  EXPECT_FLOAT_EQ(view.param_c, 0.0f);
  EXPECT_FLOAT_EQ(view.vert_angle, Preset(0).base_view_angle);
  EXPECT_FLOAT_EQ(view.centre_offset[0], Preset(0).clamped_pair_first);
  EXPECT_FLOAT_EQ(view.centre_offset[1], Preset(0).clamped_pair_second);
}

TEST_F(CameraTest, ResetPlacementSnapsAgainOnTheNextUpdate) {
  Update();
  SetPosition(40.0f, 0.0f, 0.0f);
  Update();
  EXPECT_LT(Work().eye_position[0], 40.0f);  // following eases
  MainCameraResetPlacement();
  EXPECT_EQ(Work().flags & kCameraPlaced, 0u);
  Update();
  EXPECT_FLOAT_EQ(Work().eye_position[0], 40.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Work().current_eye_offset[i].get(), Work().eye_offset[i].get());
}

TEST_F(CameraTest, HeightGoalHoldsThePlayerBetweenFloorAndCeiling) {
  struct Case {
    float y, floor, ceiling, clamped;
  };
  // The last case has its floor above its ceiling: raising 5 to 20 and then lowering it to 10
  // shows that the ceiling is applied last.
  const Case cases[] = {{5, 0, 10, 5}, {-5, 0, 10, 0}, {15, 0, 10, 10}, {5, 20, 10, 10}};
  for (const Case& c : cases) {
    SetPosition(0.0f, c.y, 0.0f);
    SetPlayer(kFloor, c.floor);
    SetPlayer(kCeiling, c.ceiling);
    // Without the reset the update would ease from the previous case's height instead of landing
    // on the goal.
    MainCameraResetPlacement();
    Update();
    EXPECT_FLOAT_EQ(Work().eye_position[1], c.clamped + Rise()) << "y " << c.y << " floor " << c.floor;
  }
}

TEST_F(CameraTest, SelectorScalesTheFollowRatesBetweenLowMiddleAndHigh) {
  struct Case {
    float selector, scale;
  };
  // A selector of half a millionth still counts as the middle one and leaves the rate unscaled,
  // while -1 halves it and 1 doubles it. The player steps from 0 to 10, so the eye covers 10 times
  // the scaled rate in one update.
  const Case cases[] = {{0.5f * 1e-6f, 1.0f}, {-1.0f, 0.5f}, {1.0f, 2.0f}};
  for (const Case& c : cases) {
    SetPosition(0.0f, 0.0f, 0.0f);
    MainCameraResetPlacement();
    Update();
    SetPlayer(kSelector, c.selector);
    SetPosition(10.0f, 0.0f, 0.0f);
    Update();
    EXPECT_FLOAT_EQ(Work().eye_position[0], 10.0f * Preset(0).follow_rate_x * c.scale) << "selector " << c.selector;
  }
}

TEST_F(CameraTest, LateralLagPullsTheEyeAgainstTheSideVectorAndZeroMiddleSkipsIt) {
  Update();
  SetPlayer(kVectorE, 3.0f);
  Update();
  const float lag = 3.0f * Preset(0).lateral_lag_factor / (tasks::GetFrameStepFactor() * *FollowRateScale);
  // The lag is subtracted from the eye first, and the follow step then recovers its share towards
  // the goal at 0: -lag + lag * rate.
  EXPECT_FLOAT_EQ(Work().eye_position[0], -lag * (1.0f - Preset(0).follow_rate_x));
  // With a zero middle component no new lag is added, so the eye only eases on towards 0. The
  // finite check would catch a NaN or an infinity coming out of the lag.
  SetPlayer(kMiddle, 0.0f);
  const float before = Work().eye_position[0];
  Update();
  EXPECT_TRUE(std::isfinite(Work().eye_position[0].get()));
  EXPECT_FLOAT_EQ(Work().eye_position[0], before * (1.0f - Preset(0).follow_rate_x));
}

TEST_F(CameraTest, HeightLagIsClampedToExactlyTheLimitOnTheSameSide) {
  Update();
  const float limit = Preset(0).max_height_lag;
  // The second jump starts from the first one's height. Rising leaves the eye exactly the limit
  // below its goal, falling leaves it the limit above.
  for (float jump : {1000.0f, -1000.0f}) {
    SetPosition(0.0f, jump, 0.0f);
    Update();
    const float goal = jump + Rise();
    EXPECT_FLOAT_EQ(Work().eye_position[1], goal + (jump > 0 ? -limit : limit)) << jump;
  }
}

TEST_F(CameraTest, StageEventHoldsTheEyeOffsetWhileTheLeadsMove) {
  Update();
  SetPosition(0.0f, 50.0f, 0.0f);
  Update();
  // Copied out as plain floats, because the next update writes to the same work record.
  float held[3];
  for (int i = 0; i < 3; ++i) held[i] = Work().eye_offset[i];
  const float lead_y = Work().lead_y;
  // From here the eye keeps its offset from the player, so its position is the new player position
  // plus the held offset.
  stage_events::test::SetStatusFlag(stage_events::StageEventFlag::Committed, 1);
  SetPosition(7.0f, 90.0f, -3.0f);
  Update();
  const float p[3] = {7.0f, 90.0f, -3.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(Work().eye_offset[i], held[i]) << i;
    EXPECT_FLOAT_EQ(Work().eye_position[i], p[i] + held[i]) << i;
  }
  EXPECT_NE(Work().lead_y.get(), lead_y);
}

TEST_F(CameraTest, RollFollowEntryCountsDownAndGrowsTheBlendWithoutRestarting) {
  Update();
  SetPlayer(kRollScalar, 1.0f);  // at or above the fixed-offset threshold
  SetPlayerWord(kRollRequest, 2);
  Update();
  EXPECT_EQ(MainCameraIsRollFollowing(), 1u);
  const float length = static_cast<float>(tasks::ScaleByFrameFactorToInt(*RollTransitionBase));
  // Entry sets the full length and the same update already takes one off. The request stays at 2,
  // so a restart on the second update would show length - 1 again.
  EXPECT_FLOAT_EQ(Work().transition_countdown, length - 1.0f);
  Update();
  EXPECT_FLOAT_EQ(Work().transition_countdown, length - 2.0f);  // no restart
  SetPlayerWord(kRollRequest, 0);
  Update();
  EXPECT_EQ(MainCameraIsRollFollowing(), 1u);  // request 0 keeps it
}

// The request stays at 2 throughout. State 4 holds the entry back, state 0 lets it through, and
// returning to 4 does not end a follow already running.
TEST_F(CameraTest, StateFourBlocksRollFollowEntryOnly) {
  Update();
  SetPlayerWord(kRollRequest, 2);
  *GuestRecord<be_i32>(PlayerAddress() + kState) = 4;
  Update();
  EXPECT_EQ(MainCameraIsRollFollowing(), 0u);
  *GuestRecord<be_i32>(PlayerAddress() + kState) = 0;
  Update();
  EXPECT_EQ(MainCameraIsRollFollowing(), 1u);
  *GuestRecord<be_i32>(PlayerAddress() + kState) = 4;
  Update();
  EXPECT_EQ(MainCameraIsRollFollowing(), 1u);
}

TEST_F(CameraTest, RequestOneWithASettledRollEndsRollFollow) {
  Update();
  SetPlayerWord(kRollRequest, 2);
  SetPlayer(kRollAngle, 0.5f);
  SetPlayer(kRollScalar, 1.0f);  // the roll rate reaches one: settles at once
  Update();
  EXPECT_FLOAT_EQ(Work().smoothed_roll, 0.5f);
  EXPECT_FLOAT_EQ(CurrentView().param_c, 0.5f + Work().roll_offset);
  // The roll scalar is still 1, so the roll drops from 0.5 to 0 within one update and the follow
  // ends in that same update.
  SetPlayerWord(kRollRequest, 1);
  Update();
  EXPECT_EQ(MainCameraIsRollFollowing(), 0u);
  EXPECT_FLOAT_EQ(Work().smoothed_roll, 0.0f);
}

TEST_F(CameraTest, FixedOffsetsTakeTheSideSign) {
  const be_f32* fixed = CameraPresets->roll_fixed_offsets;
  for (float side : {0.0f, -2.0f}) {
    MainCameraResetPlacement();
    // The placement reset is not relied on to end a roll follow; with the flag left set, the
    // second pass would not go through the entry again.
    Work().flags = Work().flags & ~kCameraRollFollow;
    SetPlayerWord(kRollRequest, 0);
    Update();
    // Both offsets are read before the entry, as the starting points of the easing checked below.
    const float eye_x = Work().current_eye_offset[0];
    const float target_y = Work().current_target_offset[1];
    SetPlayer(kRollSide, side);
    SetPlayer(kRollScalar, 0.0f);
    SetPlayerWord(kRollRequest, 2);
    Update();
    // A side of exactly 0 counts as positive and gives -1. The sign applies to the eye's x offset,
    // while the target's y offset eases towards fixed[3] unsigned.
    const float s = side >= 0.0f ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(Work().current_eye_offset[0], eye_x + (s * fixed[0] - eye_x) * *RollEyeEaseRate) << side;
    EXPECT_FLOAT_EQ(Work().current_target_offset[1], target_y + (fixed[3] - target_y) * *RollTargetEaseRate);
    // Entry restarts the countdown; the fixed branch leaves it there.
    EXPECT_FLOAT_EQ(Work().transition_countdown,
                    static_cast<float>(tasks::ScaleByFrameFactorToInt(*RollTransitionBase)));
  }
}

TEST_F(CameraTest, ZeroLengthDirectionPutsTheEyeOnTheTarget) {
  // Changes the live settings, not the preset. The eye's direction then has no length to
  // normalise, and the eye must land on the target instead of becoming NaN.
  gCurrentCameraSettings->distance = 0.0f;
  SetPosition(1.0f, 2.0f, 3.0f);
  Update();
  const views::ViewRecord& view = CurrentView();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::isfinite(view.param_a[i].get()));
    EXPECT_FLOAT_EQ(view.param_a[i], view.param_b[i]) << i;
  }
}

TEST_F(CameraTest, ExitResetsTheViewAndEveryOperationAnswersNothingWithoutTheTask) {
  Update();
  // Called directly while the task still exists, so that its work area is valid and the view can
  // be checked before the tasks go.
  MainCameraExit(tasks::GetTaskWorkArea(task_));
  EXPECT_NE(CurrentView().mode, views::kViewModeLookAt);
  tasks::DestroyAllTasks();
  EXPECT_EQ(FindMainCameraWork(), nullptr);
  EXPECT_EQ(MainCameraIsRollFollowing(), 0u);
  MainCameraResetPlacement();
  // A full copy, compared byte by byte, shows a write to whichever field the blend might touch.
  const CameraSettings before = *gCurrentCameraSettings;
  BlendCameraPresets(1, 1, 1.0f);
  EXPECT_EQ(std::memcmp(&before, gCurrentCameraSettings.get(), sizeof(before)), 0);
}

}  // namespace
}  // namespace korvend::camera
