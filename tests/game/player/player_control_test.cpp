// The record update's first steps: the control flags with the input-hold
// countdown and the top-speed ease, and the axes with the trigger options,
// the boost and the lever's slew.

#include "tests/support/active_scene_layer.h"
#include "game/player/player_axes.h"
#include "game/player/player_control_flags.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_calls.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/support/final_roster.h"

#include <cmath>
#include <cstring>

namespace korvend::player {
namespace {

// Tests the two calls that prepare a record for the frame. UpdatePlayerControlFlags settles the
// control bits, the input hold and the top-speed ease; ReadPlayerAxes then relies on the top flag,
// taking its axes from the pad for a local record and from the roster for the other, and moves the
// lever toward the trigger's target. Pad and roster are global state, so the fixture clears the
// pad before and after each test and zeroes the roster counts at the end. The second fixture adds
// what the axes need: control granted, a clip rate and a slew rate.
constexpr uint32_t kInputHold = 0x00002000;

class PlayerControlTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    ClearPad();
    // The flight state together with in-play is the combination in which the top flag is granted;
    // the tables change one condition at a time from here.
    Record(0).state = 2;
    Record(0).play_state = kPlayInPlay;
  }
  void TearDown() override {
    ClearPad();
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    PlayerStageFixture::TearDown();
  }
  static tasks::PadInput& Pad() { return tasks::gPadInputModule->states[0]; }
  static void ClearPad() {
    for (be_f32& v : Pad().values) v = 0.0f;
    Pad().held = 0u;
    Pad().pressed = 0u;
  }
  // Axes 6, 7 and 8 of pad 0.
  static void Axes(float a, float b, float c) {
    Pad().values[0] = a;
    Pad().values[1] = b;
    // Index 2 is skipped: the third axis is stored at index 3.
    Pad().values[3] = c;
  }
  // A roster in its final phase whose other entry has flag 8 (the roster
  // gate) and the given axes.
  static roster::RosterRecord& MakeRoster(float a = 0.0f, float b = 0.0f, float c = 0.0f) {
    roster::RosterRecord* r = korvend::test::StartFinalRoster();
    EXPECT_TRUE(r);
    r->flags = 0x8u;
    // Entry 1 is the one that record 1 reads in the axes test.
    r->current_index = 1;
    r->entries[1].flags = 0x8u;
    r->entries[1].axes[0] = a;
    r->entries[1].axes[1] = b;
    r->entries[1].axes[2] = c;
    return *r;
  }
};

TEST_F(PlayerControlTest, TheInputHoldCountsDownWhileThereIsInput) {
  struct Case {
    const char* what;
    int32_t hold;
    float axis;
    uint32_t buttons;
    bool local;
    int32_t hold_after;
    bool flag;
  };
  // A count of zero or less is left alone. A positive one drops by one per active frame, and the
  // flag is set only if something remains: 3 becomes 2 with the flag, 1 becomes 0 without it. An
  // idle local record cancels to -1, and 0.1 on an axis still counts as idle.
  const Case cases[] = {
      {"no countdown", 0, 0.9f, 0, true, 0, false},
      {"negative: no countdown", -3, 0.9f, 0, true, -3, false},
      {"idle: cancelled", 5, 0.0f, 0, true, -1, false},
      {"inside the dead zone", 5, 0.1f, 0, true, -1, false},
      {"the last active frame", 1, 0.5f, 0, true, 0, false},
      {"active", 3, -0.5f, 0, true, 2, true},
      {"a button", 3, 0.0f, 0x200, true, 2, true},
      {"a roster record always counts", 3, 0.0f, 0, false, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerRecord& r = Record(0);
    // Without the local flag the record belongs to the roster, and its countdown runs whatever the
    // pad shows.
    r.flags = c.local ? kPlayerLocal : 0u;
    r.hold_countdown = c.hold;
    Axes(0.0f, c.axis, 0.0f);
    Pad().held = c.buttons;
    UpdatePlayerControlFlags(Guest(0));
    EXPECT_EQ(r.hold_countdown, c.hold_after);
    EXPECT_EQ((r.flags & kInputHold) != 0, c.flag);
  }
}

TEST_F(PlayerControlTest, TheControlBitsFollowTheStageTheLayerAndTheState) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they change
    // global state only.
    void (*set)();
    int32_t state;
    uint32_t play_state;
    uint32_t bits;  // top and second control bit after the call
    bool hold;
  };
  // The first row is the one that gets both bits. Each later row breaks a single condition and
  // loses the top flag; the scene-layer mode loses the second bit too. The stage-end row also
  // raises the input hold, with no countdown involved.
  const Case cases[] = {
      {"flight in play mode", [] {}, 2, kPlayInPlay, kPlayerTopFlag | kPlayerVisible, false},
      {"no play mode bit", [] { stage_events::test::SetStatusFlag(stage_events::StageEventFlag::IntroElapsed, 0); }, 2, kPlayInPlay, kPlayerVisible, false},
      {"the intro", [] { stage_events::gStageEventStatus->mode = stage_events::StageEventMode::Opening; }, 2, kPlayInPlay, kPlayerVisible, false},
      {"flag 30", [] { flow::gGameState->flags = flow::kGameFlagStageEnd; }, 2, kPlayInPlay, kPlayerVisible, true},
      {"the entry run", [] {}, 1, kPlayInPlay, kPlayerVisible, false},
      {"out", [] {}, 2, kPlayInPlay | kPlayOut, kPlayerVisible, false},
      {"over", [] {}, 2, kPlayInPlay | 0x8, kPlayerVisible, false},
      {"a scene-layer mode", [] {
         ASSERT_TRUE(test::MakeActiveSceneLayer(1u, 2));
       }, 2, kPlayInPlay, 0u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes global state, so the fixture is put back first; otherwise one row's intro
    // or stage end would carry over into the next.
    Restore();
    c.set();  // the scene layer's task comes last
    PlayerRecord& r = Record(0);
    // Bits from an earlier frame, set on purpose so the call has something to clear.
    r.flags = kPlayerLocal | 0x20000000u | 0x00100000u | 0x00080000u | 0x00040000u | 0x800u | 0x20000u;
    r.state = c.state;
    r.play_state = c.play_state;
    // Marker values: the position and display position must be copied to their previous-frame
    // fields, while the contact offset and damage total must return to zero.
    r.position[0] = 3.0f;
    r.display_position[2] = -4.0f;
    r.contact_offset[1] = 2.0f;
    r.damage_total = 9;
    UpdatePlayerControlFlags(Guest(0));
    EXPECT_EQ(r.flags & (kPlayerTopFlag | kPlayerVisible), c.bits);
    EXPECT_EQ((r.flags & kInputHold) != 0, c.hold);
    EXPECT_EQ(r.flags & ~(kPlayerTopFlag | kPlayerVisible | kInputHold), kPlayerLocal) << "the frame's bits cleared";
    EXPECT_EQ(float{r.previous_position[0]}, 3.0f);
    EXPECT_EQ(float{r.display_origin[2]}, -4.0f);
    EXPECT_EQ(float{r.contact_offset[1]}, 0.0f);
    EXPECT_EQ(r.damage_total, 0);
  }
}

TEST_F(PlayerControlTest, ARosterRecordTakesTheCurrentRecordsTopFlagAfterItsOwnTests) {
  PlayerRecord& other = Record(1);
  struct Case {
    uint32_t current_flags;
    bool pointer;  // false: no current record, record 0 answers
    int32_t state, lives;
    uint32_t bits;
  };
  // The second row is the reverse of the first: state 2 would earn the top flag by the record's
  // own tests, but the current record lacks it, so it is taken away.
  const Case cases[] = {
      {kPlayerLocal | kPlayerTopFlag, true, 5, 2, kPlayerTopFlag | kPlayerVisible},  // its state 5 is overridden
      {kPlayerLocal, true, 2, 2, kPlayerVisible},
      {kPlayerLocal | kPlayerTopFlag, false, 0, 0, kPlayerTopFlag},  // no lives: no second bit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Record(0).flags = c.current_flags;
    gPlayerModuleState->current = c.pointer ? Guest(0) : GuestPtr<PlayerRecord>();
    // Flags of 0 leave out the local bit, which makes this a roster record.
    other.flags = 0u;
    other.play_state = kPlayInPlay;
    other.state = c.state;
    other.count_a = c.lives;
    UpdatePlayerControlFlags(Guest(1));
    EXPECT_EQ(other.flags & (kPlayerTopFlag | kPlayerVisible), c.bits);
  }
}

TEST_F(PlayerControlTest, TheTopSpeedEasesWithOneFusedStepWhileTheRosterGateIsOpen) {
  PlayerRecord& r = Record(0);
  r.top_speed_scale = 1.2f;
  r.spare_vector[2] = 0.5f;  // the control value: toward the target
  r.separation[1] = 4.0f;
  UpdatePlayerControlFlags(Guest(0));
  EXPECT_EQ(float{r.top_speed_scale}, 1.2f) << "the gate is closed without a roster";
  // The separation is cleared on each update, whether or not the gate is open.
  EXPECT_EQ(float{r.separation[1]}, 0.0f);

  MakeRoster();
  ASSERT_NE(roster::RosterFlagGate(), 0u);
  UpdatePlayerControlFlags(Guest(0));
  // The ease moves the value by a share of its distance to the target. The comparison is exact,
  // and a fused step rounds once where a separate multiply and add round twice, so the expected
  // value must be fused as well.
  const float up = std::fmaf(*kTopSpeedTarget - 1.2f, *kTopSpeedRiseRate, 1.2f);
  EXPECT_EQ(float{r.top_speed_scale}, up);
  r.spare_vector[2] = 0.0f;  // back toward one
  UpdatePlayerControlFlags(Guest(0));
  // The fall starts from the value the rise just reached and uses its own rate.
  EXPECT_EQ(float{r.top_speed_scale}, std::fmaf(1.0f - up, *kTopSpeedFallRate, up));
}

class PlayerAxesTest : public PlayerControlTest {
 protected:
  void SetUp() override {
    PlayerControlTest::SetUp();
    Record(0).flags = kPlayerLocal | kPlayerTopFlag;
    Record(0).clip_rate = 1.0f;
    // A quarter per frame is slow enough to see the lever on its way; tests that want it at the
    // target at once raise the rate to 2.
    Record(0).motion_params.words[kSlewRate] = 0.25f;
  }
  // One update with the trigger at `trigger` (axis 8 reads minus it).
  static void Frame(float trigger) {
    // The raw axis runs opposite to the trigger and kAxisCScale turns it back: a trigger of 0.75
    // is stored as -0.75 and read as 0.75.
    Axes(0.0f, 0.0f, -trigger);
    ReadPlayerAxes(Guest(0));
  }
  static float Lever() { return Record(0).speed_factor; }
  static bool Boosting() { return (Record(0).flags & kPlayerBoost) != 0; }
};

TEST_F(PlayerAxesTest, TheAxesComeFromThePadOrTheRosterAndNothingWithoutControl) {
  Axes(0.25f, -0.5f, -0.75f);
  ReadPlayerAxes(Guest(0));
  EXPECT_EQ(float{Record(0).axis_a}, 0.25f);
  EXPECT_EQ(float{Record(0).axis_b}, -0.5f);
  EXPECT_EQ(float{Record(0).speed_factor_target}, 0.75f) << "axis 8 times kAxisCScale";

  MakeRoster(0.125f, 0.5f, -0.5f);
  PlayerRecord& other = Record(1);
  other.flags = kPlayerTopFlag;
  other.clip_rate = 1.0f;
  ReadPlayerAxes(Guest(1));
  EXPECT_EQ(float{other.axis_a}, 0.125f);
  EXPECT_EQ(float{other.axis_b}, 0.5f);
  EXPECT_EQ(float{other.speed_factor_target}, 0.5f);

  // The pad still holds its values from the start of the test, so the zeros below come from the
  // missing top flag and not from an idle pad.
  Record(0).flags = kPlayerLocal;
  Record(0).speed_factor = 0.6f;
  ReadPlayerAxes(Guest(0));
  EXPECT_EQ(float{Record(0).axis_a}, 0.0f);
  EXPECT_EQ(float{Record(0).speed_factor_target}, 0.0f);
  EXPECT_FLOAT_EQ(Lever(), 0.35f) << "controls off: the lever falls by the slew";
  // A step of 5 from 0.35 would end far below zero; the slew has to stop at the target instead of
  // passing it.
  Record(0).motion_params.words[kSlewRate] = 5.0f;
  ReadPlayerAxes(Guest(0));
  EXPECT_EQ(Lever(), 0.0f) << "and stops at its target";
}

TEST_F(PlayerAxesTest, TheBoostArmsRunsOutAndIsReArmedByARelease) {
  Record(0).motion_params.words[kSlewRate] = 2.0f;  // the lever follows at once
  const int32_t limit = tasks::ScaleByFrameFactorToInt(*kBoostTime);
  Frame(1.0f);
  EXPECT_TRUE(Boosting());
  EXPECT_NE(Record(0).flags & kPlayerFadeIn, 0u) << "mirrored";
  EXPECT_EQ(Lever(), 1.0f);
  EXPECT_EQ(Record(0).boost_frames, 0) << "the frame began below full drive";
  // The arming frame does not count, so these frames bring the counter to limit - 1. With a limit
  // of 3 it reads 0, 1, 2, and the next frame ends the boost and stores -1.
  for (int i = 1; i < limit; ++i) Frame(1.0f);
  EXPECT_TRUE(Boosting());
  EXPECT_EQ(Record(0).boost_frames, limit - 1);
  Frame(1.0f);
  EXPECT_FALSE(Boosting()) << "run out after the limit's frames at full drive";
  EXPECT_EQ(Record(0).boost_frames, -1);
  EXPECT_EQ(Record(0).flags & kPlayerFadeIn, 0u);
  EXPECT_EQ(Lever(), 1.0f) << "the last boost frame still drives fully";
  Frame(1.0f);
  // -1 marks a boost that is used up. It holds while the trigger stays down, and a release sets it
  // back to 0, from where full trigger can arm again.
  EXPECT_EQ(Record(0).boost_frames, -1) << "held: still used up";
  EXPECT_EQ(Lever(), *kBoostStart * *kLowRangeScale) << "used up: at most the boost start, scaled";
  Frame(0.25f);
  EXPECT_EQ(Record(0).boost_frames, 0) << "a release re-arms";
  EXPECT_FALSE(Boosting());
  Frame(1.0f);
  EXPECT_TRUE(Boosting());
  Frame(0.25f);
  EXPECT_FALSE(Boosting()) << "released while boosting: idle";
  // Letting go early gives 0 and not -1, so the next full pull may boost without another release.
  EXPECT_EQ(Record(0).boost_frames, 0);
}

TEST_F(PlayerAxesTest, TheTriggerOptionsAndTheKnockDownState) {
  PlayMode();
  Record(0).motion_params.words[kSlewRate] = 2.0f;
  settings::gSettingsBlockA->options.bytes[11] = 1;  // option 1: the boost never runs out
  Frame(*kTriggerSnap);
  EXPECT_EQ(float{Record(0).speed_factor_target}, 1.0f) << "snapped";
  // Twice the normal limit, so a boost that still ran out would have done so by now; the counter
  // does not even start.
  for (int i = 0; i < 2 * tasks::ScaleByFrameFactorToInt(*kBoostTime); ++i) Frame(1.0f);
  EXPECT_TRUE(Boosting());
  EXPECT_EQ(Record(0).boost_frames, 0);

  settings::gSettingsBlockA->options.bytes[11] = 2;  // option 2: a low trigger brakes fully
  Frame(0.05f);
  EXPECT_EQ(float{Record(0).speed_factor_target}, float{*kAxisCScale});
  EXPECT_FALSE(Boosting()) << "the braking trigger ends the boost";
  // The frame above still began with the boost on. This one begins without it, and the lever
  // reaches full braking at -1.
  Frame(0.05f);
  EXPECT_EQ(Lever(), float{*kAxisCScale});

  Record(0).state = 4;
  // The trigger is fully down in this state, so a lever that still slewed would leave 0.3.
  Record(0).speed_factor = 0.3f;
  Frame(1.0f);
  EXPECT_EQ(Lever(), 0.3f) << "not slewed in state 4";
  // Far outside the lever's range, to show that the clamp still applies where the slew does not.
  Record(0).speed_factor = 7.0f;
  Frame(1.0f);
  EXPECT_EQ(Lever(), 1.0f) << "only clamped";
}

}  // namespace
}  // namespace korvend::player
