// The record's state step (the dispatch and the inline states), the speed
// lengths, the world matrix with the shake counter, and the entry run.

#include "game/audio/sound_calls.h"
#include "game/camera/main_camera_task.h"
#include "game/camera/camera_records.h"
#include "game/math/matrix_builders.h"
#include "game/player/player_entry_run.h"
#include "game/player/player_motion.h"
#include "game/player/stage_motion_params.h"
#include "game/tasks/frame_timer.h"
#include "game/stage/twin_slot_task.h"
#include "tests/game/player/player_clip_table.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/support/cue_requests.h"
#include "tests/support/task11_tracks.h"

#include <array>
#include <cmath>
#include <limits>

namespace korvend::player {
namespace {

using Matrix = std::array<float, 16>;

// Stage 0's entry is blended with itself at weight 1, so the record carries that stage's
// parameters and the tests can compare with Param(0, ...). A model scale of exactly 1 keeps the
// scaling step out of the matrix.
class PlayerMotionTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    korvend::test::ResetCueRequests();
    PlayerRecord& r = Record(0);
    r.play_state = kPlayInPlay;
    r.model_scale = 1.0f;
    const GuestPtr<StageMotionEntry> stage = StageMotionEntryFor(0);
    BlendPlayerMotionParams(GuestPtrTo(&r.motion_params), stage, stage, 1.0f);
  }
  // The state as the previous call left it, so the call sees no change.
  static void Settle(PlayerRecord& r, int32_t state) {
    r.state = state;
    r.previous_state = state;
  }
  static Matrix ModelMatrix(const PlayerRecord& r) {
    Matrix m;
    for (int i = 0; i < 16; ++i) m[i] = r.model_matrix[i];
    return m;
  }
  // Identity with the three rotations applied in the step's order (and the
  // tilt about z when it is given), through the matrix builders.
  Matrix Rotations(float x, float y, float z, float tilt = 0.0f, bool with_tilt = false) {
    GuestStackScratch scratch(16 * sizeof(be_f32));
    be_f32* m = scratch.as<be_f32>();
    // Elements 0, 5, 10 and 15 are the diagonal of a 4x4 matrix.
    for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
    const GuestPtr<be_f32> g(scratch.address());
    math::ApplyRotationY(g, y);
    math::ApplyRotationX(g, x);
    math::ApplyRotationZ(g, z);
    if (with_tilt) math::ApplyRotationZ(g, tilt);
    Matrix out;
    for (int i = 0; i < 16; ++i) out[i] = m[i];
    return out;
  }
  // Indices 3, 7 and 11 hold the translation and are left out, since the scale must not reach
  // them.
  static void ExpectUpperBlock(const Matrix& got, const Matrix& want, float scale) {
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const int i = 4 * row + col;
        EXPECT_EQ(got[i], want[i] * scale) << row << "," << col;
      }
    }
  }
};

TEST_F(PlayerMotionTest, TheInlineStatesTransitionAsTheRulesSay) {
  PlayerRecord& r = Record(0);
  // Settling in 2 and then setting 3 makes the update see a change into state 3, which is what an
  // incoming hit looks like.
  Settle(r, 2);
  r.state = 3;
  // The clip request of state 3 looks up its clip in this table, so the table has to exist before
  // the update.
  const test::PlayerClipTable clips;
  UpdatePlayerMotion(Guest(0));
  EXPECT_EQ(r.state, 2) << "state 3 lasts one update";
  EXPECT_EQ(r.clip_phase, 2) << "its clip request started the hit's clip after the state step";
  r.clip_phase = 0;  // the rest leaves the displayed body alone
  EXPECT_EQ(r.previous_state, 3);

  // State 0 has three outcomes, tried in turn: it stays during the opening, goes to 2 once the
  // stage is running, and goes to 1 instead when flag 22 is set.
  Settle(r, 0);
  stage_events::gStageEventStatus->mode = stage_events::StageEventMode::Opening;
  UpdatePlayerMotion(Guest(0));
  EXPECT_EQ(r.state, 0) << "waits through the intro";
  stage_events::gStageEventStatus->mode = stage_events::StageEventMode::Running;
  UpdatePlayerMotion(Guest(0));
  EXPECT_EQ(r.state, 2);
  Settle(r, 0);
  flow::gGameState->flags = flow::kGameFlag22;
  korvend::test::Task11Tracks tracks;
  const object_pool::PoolLayer& ground = tracks.Work().layers[object_pool::kPoolLiveLayer];
  r.course_anchor[0] = 30.0f;
  r.course_anchor[2] = -250.0f;
  UpdatePlayerMotion(Guest(0));
  EXPECT_EQ(r.state, 1) << "flag 22: the entry run";
  EXPECT_EQ(float{ground.travel[0]}, float{r.course_anchor[0]}) << "the ground moved under the record";
  EXPECT_EQ(float{ground.travel[2]}, float{r.course_anchor[2]});
  EXPECT_EQ(ground.rowScroll, 2) << "-250 is two and a half rows: two wraps";

  // State 9 has no routine of its own, so the matrix tests below use it to watch the matrix
  // without a state step moving the record.
  Settle(r, 9);
  r.display_position[0] = 4.0f;
  UpdatePlayerMotion(Guest(0));
  EXPECT_EQ(r.state, 9) << "no routine above 7";
  EXPECT_EQ(float{r.model_matrix[3]}, 4.0f) << "the matrix is built all the same";
}

// A local record gives up one life, never going below 0. With a life left the energy is refilled
// to meter_max; with none left, remaining energy still allows the entry run (state 1), and without
// energy the record waits in state 6. So 3 lives become 2 with energy 100, and 1 life with energy
// 20 becomes 0 with 20 kept.
TEST_F(PlayerMotionTest, TheRestartDecisionSpendsALifeAndRefillsTheEnergy) {
  struct Case {
    const char* what;
    bool local;
    uint32_t flags;
    bool flag30;
    int32_t lives, energy, restart_energy;
    int32_t lives_after, energy_after, state_after;
    bool refill_call;
  };
  // The two roster rows follow another rule: lives stay at 2, and the energy is taken from
  // restart_energy, even when that lowers it from 50 to 0. With 0 the record stays in state 5
  // until energy arrives.
  const Case cases[] = {
      {"a life spent", true, 0, false, 3, 0, 0, 2, 100, 1, true},
      {"the last life kept", true, kPlayerKeepsOneLife, false, 1, 0, 0, 1, 100, 1, true},
      {"exhausted", true, 0, false, 1, 0, 0, 0, 0, 6, false},
      {"exhausted with energy left", true, 0, false, 1, 20, 0, 0, 20, 1, true},
      {"negative lives", true, 0, false, -2, 0, 0, 0, 0, 6, false},
      {"flag 30 refills", true, 0, true, 1, 0, 0, 0, 100, 1, true},
      {"a roster record", false, 0, false, 2, 0, 40, 2, 40, 1, false},
      {"a roster record without energy", false, 0, false, 2, 50, 0, 2, 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the fixture's state again, so the game flags and the record have to be
    // set after this call.
    Restore();
    flow::gGameState->flags = c.flag30 ? flow::kGameFlagStageEnd : 0u;
    PlayerRecord& r = Record(0);
    Settle(r, 5);
    // The two extra bits are set in every case, because the restart must clear them whatever it
    // decides.
    r.flags = (c.local ? kPlayerLocal : 0u) | c.flags | 0x40001000u;
    r.count_a = c.lives;
    r.meter_target = c.energy;
    r.meter_max = 100;
    r.restart_energy = c.restart_energy;
    r.boost_frames = 4;
    if (stage::GetTwinSlot(0) == nullptr) stage::CreateTwinSlotTask(0);
    stage::ActivateTwinSlot(0);
    // The stock shows whether the launchers were refilled: 3 + 10 stops at 8, and 3 remains when
    // there was no refill, as in both roster cases and the two that end in state 6.
    stage::GetSlotLauncher(0, 1)->stock.count = 3;
    UpdatePlayerMotion(Guest(0));
    EXPECT_EQ(r.count_a, c.lives_after);
    EXPECT_EQ(r.meter_target, c.energy_after);
    EXPECT_EQ(r.state, c.state_after);
    EXPECT_EQ(r.boost_frames, 0);
    EXPECT_EQ(r.flags & 0x40001000u, 0u);
    // The refill of 10 fills the second launcher's 3 shots up to its cap.
    EXPECT_EQ(stage::GetSlotLauncher(0, 1)->stock.count, c.refill_call ? 8 : 3);
  }
}

// The expected values are built with the same operations as the step and compared exactly, so a
// change in order or rounding shows up as well as a wrong formula.
TEST_F(PlayerMotionTest, TheWorldMatrixTranslatesShakesTurnsTiltsAndScales) {
  PlayerRecord& r = Record(0);
  Settle(r, 9);
  r.display_position[0] = 1.5f;
  r.display_position[1] = -2.25f;
  r.display_position[2] = 7.0f;
  r.display_rotation[0] = 0.3f;
  r.display_rotation[1] = -0.7f;
  r.display_rotation[2] = 1.1f;
  r.shake_amplitude = 0.5f;
  // (3, 4) has length 5, and the body offset's single component of -2 has length 2, so both
  // lengths come out without rounding.
  r.vector_d[0] = 3.0f;
  r.vector_d[1] = 4.0f;
  r.body_offset[2] = -2.0f;
  UpdatePlayerMotion(Guest(0));
  // The same shake offset is added on all three axes.
  const float s = *kShakeOffsetScale * 0.5f;
  const Matrix m = ModelMatrix(r);
  EXPECT_EQ(m[3], 1.5f + s);
  EXPECT_EQ(m[7], -2.25f + s);
  EXPECT_EQ(m[11], 7.0f + s);
  EXPECT_EQ(m[15], 1.0f);
  const Matrix turned = Rotations(0.3f, -0.7f, 1.1f);
  ExpectUpperBlock(m, turned, 1.0f);
  EXPECT_EQ(float{r.scalar_d2}, 5.0f);
  EXPECT_EQ(float{r.body_offset_length}, 2.0f);

  // The roll tilt only while rolling (mode 2), its sign from the angle.
  r.roll_amount = 0.5f;
  r.roll_angle = -1.0f;
  // A roll amount is already set, so the unchanged matrix shows that mode 1 ignores it.
  r.mode_b = 1;
  UpdatePlayerMotion(Guest(0));
  ExpectUpperBlock(ModelMatrix(r), turned, 1.0f);
  r.mode_b = 2;  // the roll step runs first and sets the amount from the (still) angle
  // With no target and no speed the roll step leaves the angle at -1, and the tilt expected below
  // is worked out from that angle. This is why the next check is an ASSERT.
  r.roll_target = 0.0f;
  r.scalar_f = 0.0f;
  UpdatePlayerMotion(Guest(0));
  ASSERT_EQ(float{r.roll_angle}, -1.0f);
  // The angle is negative, so the amount enters with its sign turned.
  const float amount = -float{r.roll_amount};
  // The product is formed in double and then narrowed to float, and the sine likewise; working in
  // float throughout could differ in the last bit and break the exact comparison.
  const float phase = static_cast<float>(double{*kRollTiltPhaseScale} * static_cast<double>(amount));
  const float tilt = *kRollTiltAmplitude * static_cast<float>(std::sin(static_cast<double>(phase)));
  ExpectUpperBlock(ModelMatrix(r), Rotations(0.3f, -0.7f, 1.1f, tilt, true), 1.0f);

  // A scale other than exactly one (NaN too) scales the 3x3 block.
  r.mode_b = 0;
  r.model_scale = 2.0f;
  UpdatePlayerMotion(Guest(0));
  ExpectUpperBlock(ModelMatrix(r), turned, 2.0f);
  // The amplitude is read back from the record, because its sign flips between updates and this is
  // already the fourth one.
  EXPECT_EQ(ModelMatrix(r)[3], 1.5f + *kShakeOffsetScale * float{r.shake_amplitude}) << "not the translation";
  // NaN differs from 1, so the scaling runs and spreads NaN over the 3x3 block, while the
  // translation stays a number.
  r.model_scale = std::numeric_limits<float>::quiet_NaN();
  UpdatePlayerMotion(Guest(0));
  EXPECT_TRUE(std::isnan(ModelMatrix(r)[0]));
  EXPECT_FALSE(std::isnan(ModelMatrix(r)[3]));
}

TEST_F(PlayerMotionTest, TheShakeFlipsSignEverySecondUpdateWhileItIsLarge) {
  PlayerRecord& r = Record(0);
  Settle(r, 9);
  r.shake_amplitude = 0.5f;
  std::vector<float> signs;
  for (int i = 0; i < 6; ++i) {
    UpdatePlayerMotion(Guest(0));
    signs.push_back(r.shake_amplitude);
  }
  EXPECT_EQ(signs, (std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f}));
  // At half the threshold neither the counter nor the sign may move, although the counter was
  // already at 2.
  r.shake_amplitude = *kShakeThreshold * 0.5f;
  r.shake_frames = 2;
  UpdatePlayerMotion(Guest(0));
  EXPECT_EQ(r.shake_frames, 2) << "below the threshold the counter rests";
  EXPECT_EQ(float{r.shake_amplitude}, *kShakeThreshold * 0.5f);
}

// State 1 with a previous state of 0 makes the first update an entry into the run.
class EntryRunTest : public PlayerMotionTest {
 protected:
  void SetUp() override {
    PlayerMotionTest::SetUp();
    PlayerRecord& r = Record(0);
    r.flags = kPlayerLocal;
    r.state = 1;
    r.previous_state = 0;
    r.position[0] = -2.0f;
    r.position[1] = 10.0f;
    r.recovery_scale = 1.0f;
    // The length comes from the same conversion that the run uses, so the tests do not depend on
    // the frame rate.
    frames_ = tasks::ScaleByFrameFactorToInt(*kEntryDuration);
  }
  static int CueCount() {
    int n = 0;
    // Other cues may be played too; only the entry run's own is counted.
    for (uint32_t played : korvend::test::PlayedCues()) n += played == static_cast<uint32_t>(kEntryRunCue) ? 1 : 0;
    return n;
  }
  int32_t frames_ = 0;
};

TEST_F(EntryRunTest, TheRunStartsOnceRampsAndSwitchesToFlightAfterItsFrames) {
  PlayerRecord& r = Record(0);
  r.rotation[1] = 0.4f;
  UpdatePlayerMotion(Guest(0));
  EXPECT_EQ(CueCount(), 1);
  EXPECT_EQ(r.sub_state, 1);
  EXPECT_EQ(r.entry_frames, frames_ - 1) << "the run follows in the entry frame";
  EXPECT_EQ(float{r.wait_ramp}, 1.0f / static_cast<float>(frames_));
  EXPECT_EQ(float{r.rotation[1]}, 0.0f);
  EXPECT_EQ(float{r.display_position[0]}, -2.0f);
  // A fused multiply-add rounds once, and the exact comparison needs the same rounding here.
  const float lift = std::fmaf(r.wait_ramp, *kEntryLiftSlope, *kEntryLiftBase);
  EXPECT_EQ(float{r.display_position[1]}, 10.0f + lift) << "over the record, which keeps its place";
  EXPECT_EQ(float{r.display_position[2]}, 0.0f + lift);
  EXPECT_EQ(float{r.position[1]}, 10.0f);
  EXPECT_EQ(float{r.body_offset[2]}, -float{r.forward_speed});

  int updates = 1;
  // The limit turns a run that never ends into a failed check instead of a hang.
  while (r.state == 1 && updates < 10 * frames_) {
    UpdatePlayerMotion(Guest(0));
    ++updates;
  }
  EXPECT_EQ(updates, frames_) << "the entry frame counts as the first";
  EXPECT_EQ(CueCount(), 1);
  // The ramp is a sum of many rounded steps of 1/frames_, so here it is only near 1; the cap makes
  // it exactly 1 further down.
  EXPECT_NEAR(float{r.wait_ramp}, 1.0f, 1e-5f);
  EXPECT_EQ(float{r.speed_factor}, 0.0f) << "the lever rose to cruise";
  EXPECT_EQ(float{r.forward_speed}, Param(0, kSideSpeed));
  EXPECT_EQ(r.hold_countdown, tasks::ScaleByFrameFactorToInt(*kEntryEndFactor));
  EXPECT_EQ(r.recovery_timer, tasks::ScaleByFrameFactorToInt(1.0f * *kEntryEndFactor));
  // The record has left state 1, so the dispatch would no longer reach this step and it is called
  // directly.
  for (int i = 0; i < 3; ++i) StepPlayerStateOne(Guest(0));
  EXPECT_EQ(float{r.wait_ramp}, 1.0f) << "capped";
  EXPECT_EQ(float{r.display_position[1]}, 10.0f + *kEntryLiftSlope + *kEntryLiftBase) << "lifted into place";
}

// The ramp less 1 is a lower bound for the lever: after the first step -1 rises to 1/frames_ - 1,
// while 0.5 already lies above the bound and is kept.
TEST_F(EntryRunTest, TheLeverRisesFromBrakeButIsNeverLowered) {
  PlayerRecord& r = Record(0);
  r.speed_factor = -1.0f;
  StepPlayerStateOne(Guest(0));
  EXPECT_EQ(float{r.speed_factor}, r.wait_ramp - 1.0f);
  const float minimum = Param(0, kCruiseSpeed), normal = Param(0, kSideSpeed);
  // The lever blends two speeds: at -1 the formula gives the minimum, at 0 the normal speed. In
  // between it is linear.
  EXPECT_EQ(float{r.forward_speed}, std::fmaf(-(minimum - normal), r.speed_factor, normal));
  r.speed_factor = 0.5f;
  StepPlayerStateOne(Guest(0));
  EXPECT_EQ(float{r.speed_factor}, 0.5f);
}

TEST_F(EntryRunTest, BelowTheFloorWithoutAPoolPointTheRecordClimbs) {
  PlayerRecord& r = Record(0);
  const float floor = Param(0, kRiseCeiling);
  r.position[1] = floor - 1.0f;
  // The climb covers the height margin in a fixed time, so one step is the margin divided by that
  // time in frames.
  const float step = Param(0, kHeightMargin) / static_cast<float>(tasks::ScaleByFrameFactorToInt(*kEntryClimbTime));
  StepPlayerStateOne(Guest(0));
  EXPECT_EQ(float{r.position[1]}, floor - 1.0f + step);
  // The step is taken back out of the stored height, so that it carries the same rounding as the
  // record's.
  EXPECT_EQ(float{r.body_offset[1]}, float{r.position[1]} - (floor - 1.0f)) << "the climbed step";
  EXPECT_EQ(float{r.body_offset[2]}, 0.0f) << "the climb replaces the forward step";
  // The displayed height is measured from the floor, not from the record, which is still below it.
  EXPECT_EQ(float{r.display_position[1]}, floor + std::fmaf(r.wait_ramp, *kEntryLiftSlope, *kEntryLiftBase));
  for (int i = 0; i < 100; ++i) StepPlayerStateOne(Guest(0));
  EXPECT_EQ(float{r.position[1]}, floor) << "up to the floor, not past it";
}

TEST_F(EntryRunTest, ALostPoolPointIsFoundAgainAndFadedOnto) {
  ASSERT_EQ(camera::CreateMainCameraTask(0), 1u);
  PlayerRecord& r = Record(0);
  korvend::test::Task11Tracks tracks;
  // Lane 3 lies at x = 1 and height 12. The record is at x = -2, which gives the lateral step of 3
  // expected below.
  tracks.SetLane(3, 1.0f, 12.0f);
  StepPlayerStateOne(Guest(0));
  EXPECT_EQ(r.course_index, 3);
  EXPECT_EQ(float{r.course_blend}, 0.0f) << "a first point is taken as it is";
  EXPECT_EQ(float{r.body_offset[0]}, 3.0f);
  EXPECT_NEAR(float{r.position[2]} + float{r.body_offset[2]}, float{r.course_anchor[2]} - float{r.forward_speed},
              korvend::test::Task11Tracks::kLaneDepthTolerance)
      << "the point ahead of the drift point, at its depth";
  EXPECT_EQ(float{r.position[1]}, 12.0f) << "only the height moves onto the point";
  EXPECT_EQ(float{r.position[0]}, -2.0f);

  // The followed lane vanishes while another is available at x = 4 and height 18, which forces a
  // switch with a blend.
  tracks.Lose(3);
  tracks.SetLane(5, 4.0f, 18.0f);
  StepPlayerStateOne(Guest(0));
  // One frame of the fade has already passed, so b, the share of the new point, is one over the
  // fade's frames. If that were 60 frames, the lateral step would be 6 / 60 = 0.1 and the height
  // 12.1.
  const float fade = 1.0f - 1.0f / static_cast<float>(tasks::ScaleByFrameFactorToInt(1.0f));
  EXPECT_EQ(r.course_index, 5);
  EXPECT_EQ(float{r.course_blend}, fade);
  const float b = 1.0f - fade;
  EXPECT_EQ(float{r.body_offset[0]}, std::fmaf(4.0f - -2.0f, b, -2.0f) - -2.0f) << "glides from the record's place";
  EXPECT_EQ(float{r.position[1]}, std::fmaf(18.0f - 12.0f, b, 12.0f));
  EXPECT_NE(float{r.spin_values[1]}, 0.0f) << "the roll follows the lateral step";

  // With both lanes lost the search finds nothing, and the old index 5 must not remain.
  tracks.Lose(5);
  StepPlayerStateOne(Guest(0));
  EXPECT_EQ(r.course_index, -1) << "a failed retry is stored too";
}

}  // namespace
}  // namespace korvend::player
