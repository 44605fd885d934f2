// The special gauge and special mode: the gauge's gain and cue, the
// lever-hold countdown and shake both records share, the other record's
// mode from the roster and the main player's mode as frame sequences.

#include "game/audio/sound_calls.h"
#include "game/camera/camera_records.h"
#include "game/camera/image_constants_camera.h"
#include "game/audio/sound_player_task.h"
#include "game/core/app_state.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_special.h"
#include "game/player/player_special_mode.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/settings/play_stats.h"
#include "game/settings/settings_records.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/pad_input.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/support/bare_timed_effect_task.h"
#include "tests/support/final_roster.h"

#include <cstring>
#include <vector>
#include "tests/support/cue_requests.h"

namespace korvend::player {
namespace {

// Runs the special mode's two update functions, the main player's on record 0 and the other's on
// record 1, one call per frame, and checks the record fields, the cues and the clock rate they ask
// for. SetUp puts the records in play with round motion words, so expected drains and rates can be
// worked out by hand. Pad, game clock and cue log are globals shared by the tests, so each starts
// from values set here. Tests about the mode's end go through Start first, which enters the mode
// and then empties the cue log.
constexpr uint32_t kSpecialHeld = 0x400;  // button code 5 held, code 4 pressed
// Both flags are expected together when the hold expires; the hold test then clears the second
// alone to show that expiry does not raise it again.
constexpr uint32_t kBonusFlags = kPlayerLeverHeld | kPlayerAuraWanted;
constexpr int32_t kModeLoopCue = 0x10070;  // the special mode's loop, stopped by id

class SpecialModeTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    Pad().held = 0u;
    Pad().pressed = 0u;
    korvend::test::ResetCueRequests();
    // The rate has to be saved before the next line overwrites it, because TearDown writes the
    // saved value back.
    saved_clock_ = tasks::gGameClock->rate;
    tasks::gGameClock->rate = 1.0f;
    // The mode's loop cue pending, so that its stop shows.
    korvend::test::PendCue(kModeLoopCue);
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      PlayerRecord& r = Record(i);
      r.state = 2;
      r.play_state = kPlayInPlay;
      r.motion_params.words[kGaugeDrainWord] = 0.25f;
      r.motion_params.words[kGaugeFillWord] = 0.05f;
      r.motion_params.words[kSpecialClockRateWord] = 0.5f;
    }
    // Only record 0 gets the top flag. Without it the gauge does not fill, and a running mode
    // ends.
    Record(0).flags = kPlayerLocal | kPlayerTopFlag;
  }
  void TearDown() override {
    Pad().held = 0u;
    Pad().pressed = 0u;
    tasks::gGameClock->rate = saved_clock_;
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    PlayerStageFixture::TearDown();
  }
  static tasks::PadInput& Pad() { return tasks::gPadInputModule->states[0]; }
  // Held and pressed are set separately, since the mode starts from the held bit alone while the
  // refusal cue needs the press.
  static void Button(bool held, bool pressed = false) {
    Pad().held = held ? kSpecialHeld : 0u;
    Pad().pressed = pressed ? kSpecialHeld : 0u;
  }
  static std::vector<uint32_t> Cues() {
    std::vector<uint32_t> out;
    for (uint32_t played : korvend::test::PlayedCues()) out.push_back(played);
    return out;
  }
  // Expected frame counts go through the timer's own conversion, so they follow its frame factor
  // and not a fixed number.
  static int32_t Frames(float seconds) { return tasks::ScaleByFrameFactorToInt(seconds); }
  static void Update() { UpdatePlayerSpecialMode(Guest(0)); }
  // The main record in special mode with a full gauge, the start's cues
  // forgotten.
  static void Start() {
    Record(0).fill_level = 1.0f;
    Button(true);
    Update();
    // ASSERT macros need a function returning void, so Start cannot hand back a result.
    ASSERT_NE(Record(0).flags & kPlayerStatus, 0u);
    // The cue log is emptied and the loop cue made pending again, so a later CueDropped check
    // concerns the mode's end and not its start.
    korvend::test::ResetCueRequests();
    korvend::test::PendCue(kModeLoopCue);
  }
  // The two settings differ only in current_mode, 7 or 0. The award bits are cleared so that each
  // pass sees only its own award.
  static void AwardsOpen(bool front_end_inactive) {
    *core::gActivePadIndex = 0;
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsState->a_loaded = 1;
    settings::gSettingsBlockA->award_bits = 0u;
    app_modes::gAppModeRecord->current_mode = front_end_inactive ? 7 : 0;
    *ui::gFrontEndMode = 0;
  }
  float saved_clock_ = 1.0f;
};

// The cue is chosen by the part of the amount that still fits under 1, not by the amount itself.
// With the gauge at 1 - 2C and an amount of A, only 2C fits, so C's cue 0x10047 plays and not A's
// 0x1004B, and the gauge stops at 1.
TEST_F(SpecialModeTest, TheGaugeCueFollowsTheShareThatFitsWhileTheFullAmountIsAddedAndCapped) {
  const float a = *kGaugeCueA;
  const float b = *kGaugeCueB;
  const float c = *kGaugeCueC;
  struct Case {
    const char* what;
    float gauge;
    float amount;
    std::vector<uint32_t> cues;
    float after;
  };
  // The thresholds are ordered A above B above C, and each one is inclusive: exactly A gives A's
  // cue, while half way between B and A still gives B's.
  const Case cases[] = {
      {"full: the cue for 0", 1.0f, 0.5f, {}, 1.0f},
      {"room below the amount: the room's cue", 1.0f - 2.0f * c, a, {0x10047}, 1.0f},
      {"A exactly", 0.0f, a, {0x1004B}, a},
      {"just below A", 0.0f, b + (a - b) / 2.0f, {0x10041}, b + (a - b) / 2.0f},
      {"B exactly", 0.0f, b, {0x10041}, b},
      {"C exactly", 0.0f, c, {0x10047}, c},
      {"below C", 0.0f, c / 2.0f, {}, c / 2.0f},
  };
  gPlayerModuleState->current = Guest(1);  // the current record's gauge
  for (const Case& k : cases) {
    korvend::test::ResetCueRequests();
    Record(1).fill_level = k.gauge;
    AddPlayerGauge(k.amount);
    EXPECT_EQ(Cues(), k.cues) << k.what;
    EXPECT_EQ(float{Record(1).fill_level}, k.after) << k.what;
    // Record 0 must stay empty, as the gain goes to the module's current record, which is record 1
    // here.
    EXPECT_EQ(float{Record(0).fill_level}, 0.0f) << k.what;
  }
}

// The lever-hold countdown and the shake run alike in both records' steps.
TEST_F(SpecialModeTest, TheLeverHoldExpiresOncePerHoldByTheClockRateAndTheShakeDecaysOnlyAfterIt) {
  const int32_t hold = Frames(*kLeverHoldTime);
  ASSERT_GT(hold, 4);
  for (const int record : {0, 1}) {
    SCOPED_TRACE(record);
    PlayerRecord& r = Record(record);
    const auto update = [record] {
      if (record == 0) {
        UpdatePlayerSpecialMode(Guest(0));
      } else {
        UpdatePlayerSpecialModeOther(Guest(1));
      }
    };
    r.speed_factor = 0.5f;
    update();
    EXPECT_EQ(float{r.lever_hold}, static_cast<float>(hold)) << "re-armed below the upper end";
    r.speed_factor = 1.0f;
    // Half the clock rate takes half a frame off the countdown, which shows that it follows the
    // clock and not the number of updates.
    tasks::gGameClock->rate = 0.5f;
    update();
    EXPECT_EQ(float{r.lever_hold}, static_cast<float>(hold) - 0.5f) << "falls by the clock rate";
    tasks::gGameClock->rate = 1.0f;
    // The half-rate update counts as frame one. With a hold of 10, 9.5 are left; nine more updates
    // leave 0.5 and the tenth goes below zero, so expiry comes at frame 11, hold + 1.
    int32_t frames = 1;
    // The bound of four holds ends the loop if the flag never rises; the frame count check then
    // fails.
    while ((r.flags & kPlayerLeverHeld) == 0u && frames < 4 * hold) {
      update();
      ++frames;
    }
    EXPECT_EQ(frames, hold + 1) << "half a frame at 0.5, then one a frame";
    EXPECT_EQ(r.flags & kBonusFlags, kBonusFlags);
    EXPECT_EQ(float{r.shake_amplitude}, 1.0f);
    // An amplitude of 0.5 tells the wrong outcomes apart: a second shake would put it back to 1, a
    // decay would make it smaller.
    r.shake_amplitude = 0.5f;  // the motion step turns it over
    r.shake_frames = 3;
    r.flags = r.flags & ~kPlayerAuraWanted;
    for (int f = 0; f < 3; ++f) update();
    EXPECT_EQ(float{r.shake_amplitude}, 0.5f) << "no decay and no second shake while held";
    EXPECT_EQ(int32_t{r.shake_frames}, 3);
    EXPECT_EQ(r.flags & kPlayerAuraWanted, 0u);

    // Leaving the upper end releases the hold, re-arms the countdown and applies the first decay
    // step, all in one update.
    r.speed_factor = 0.9f;
    update();
    EXPECT_EQ(r.flags & kPlayerLeverHeld, 0u);
    EXPECT_EQ(float{r.lever_hold}, static_cast<float>(hold));
    EXPECT_EQ(float{r.shake_amplitude}, 0.5f * *kShakeDecayFactor);
    // Multiplying by the factor only shrinks the amplitude, so the loop waits for the snap to
    // zero. The inner assertion catches a negative value, and 1000 updates are the limit.
    for (int f = 0; f < 1000 && r.shake_amplitude != 0.0f; ++f) {
      ASSERT_GT(float{r.shake_amplitude}, 0.0f);
      update();
    }
    EXPECT_EQ(float{r.shake_amplitude}, 0.0f) << "snaps to zero below the threshold";

    tasks::gGameClock->rate = 0.0f;
    r.speed_factor = 1.0f;
    for (int f = 0; f < 2 * hold; ++f) update();
    EXPECT_EQ(r.flags & kPlayerLeverHeld, 0u) << "a stopped clock never expires";
    tasks::gGameClock->rate = 1.0f;
  }
}

TEST_F(SpecialModeTest, TheMainPlayersExpiryKicksTheCamerasPulse) {
  const tasks::TaskPtr camera = tasks::CreateTaggedTask(camera::kMainCameraTag, sizeof(camera::MainCameraWork), 6);
  ASSERT_TRUE(camera);
  auto& work = *GuestRecord<camera::MainCameraWork>(tasks::GetTaskWorkArea(camera));
  // The work area is zeroed so that the pulse target read below can only come from the expiry.
  std::memset(static_cast<void*>(&work), 0, sizeof(work));
  PlayerRecord& r = Record(0);
  r.speed_factor = 1.0f;
  // One frame is left and the clock rate is 1, so a single update brings the countdown to exactly
  // zero, which already counts as expired.
  r.lever_hold = 1.0f;
  Update();
  ASSERT_NE(r.flags & kPlayerLeverHeld, 0u);
  EXPECT_EQ(float{work.pulse_target}, float{*camera::PulseAmplitude});
}

TEST_F(SpecialModeTest, TheOtherRecordTakesTheModeFromTheRosterOnlyWhileItsGateIsOpen) {
  PlayerRecord& r = Record(1);
  // Only the current mode flag is set. The update must also set the "before" flag, which carries
  // the mode of the previous update.
  r.flags = kPlayerStatus;
  r.effect_radius = 7.0f;
  UpdatePlayerSpecialModeOther(Guest(1));
  EXPECT_EQ(r.flags & (kPlayerStatus | kPlayerStatusBefore), kPlayerStatus | kPlayerStatusBefore)
      << "no roster: the mode keeps its value";
  // effect_radius goes up by one for each update spent in the mode, here from 7 to 8.
  EXPECT_EQ(float{r.effect_radius}, 8.0f);

  roster::RosterRecord* roster = korvend::test::StartFinalRoster();
  ASSERT_TRUE(roster);
  roster->flags = 0x8u;
  roster->current_index = 0;
  // Entry 1 lacks 0x200000, the bit that carries the mode, so the record drops out of it and its
  // count returns to 0.
  roster->entries[1].flags = 0x8u;
  ASSERT_NE(roster::RosterFlagGate(), 0u);
  UpdatePlayerSpecialModeOther(Guest(1));
  EXPECT_EQ(r.flags & (kPlayerStatus | kPlayerStatusBefore), kPlayerStatusBefore) << "the other entry is not in it";
  EXPECT_EQ(float{r.effect_radius}, 0.0f);
  // With the bit added, two updates count from 0 to 2.
  roster->entries[1].flags = 0x8u | 0x200000u;
  UpdatePlayerSpecialModeOther(Guest(1));
  UpdatePlayerSpecialModeOther(Guest(1));
  EXPECT_EQ(r.flags & kPlayerStatus, kPlayerStatus);
  EXPECT_EQ(float{r.effect_radius}, 2.0f);
  EXPECT_TRUE(Cues().empty()) << "the other record plays no cue";
}

TEST_F(SpecialModeTest, BelowAFullGaugeTheButtonStartsNothingAndCuesOnlyOnItsPress) {
  PlayerRecord& r = Record(0);
  r.fill_level = 0.999f;
  r.speed_factor_target = -0.5f;  // no fill
  // The first update sees held and pressed, the second held only. One cue in the list proves that
  // holding the button does not repeat it.
  Button(true, true);
  Update();
  Button(true);
  Update();
  EXPECT_EQ(r.flags & kPlayerStatus, 0u);
  EXPECT_EQ(Cues(), std::vector<uint32_t>{0x1001B});
  EXPECT_EQ(tasks::gGameClock->requested_rate, 1.0f);
}

TEST_F(SpecialModeTest, TheStartCuesThenDrainsAndSlowsTheClockInTheSameUpdate) {
  PlayerRecord& r = Record(0);
  settings::ResetRunStats();
  settings::SetCurrentStage(3);
  // The use counters are read before the start and compared as differences, so the test does not
  // rely on their starting value.
  const uint32_t uses = settings::WorkPlayStats().special_uses;
  const uint32_t stage_uses = settings::WorkPlayStats().stages[3].special_uses;
  r.fill_level = 1.0f;
  r.shake_amplitude = 0.5f;
  r.effect_radius = 9.0f;
  // A full gauge and a held button are not enough in states 1 and 3; the mode starts only once the
  // state is 2.
  for (const int32_t state : {1, 3}) {
    r.state = state;
    Button(true);
    Update();
    EXPECT_EQ(r.flags & kPlayerStatus, 0u) << "state " << state;
  }
  r.state = 2;
  Update();
  EXPECT_EQ(r.flags & kPlayerStatus, kPlayerStatus);
  // The log was not emptied after the refused states, so this exact list also proves that they
  // played nothing.
  EXPECT_EQ(Cues(), (std::vector<uint32_t>{0x10071, 0x10070}));
  EXPECT_EQ(int32_t{r.special_started}, 1);
  EXPECT_EQ(float{r.shake_amplitude}, 0.0f);
  EXPECT_EQ(float{r.effect_radius}, 1.0f) << "reset, then one update in the mode";
  // The first drain step falls in the starting update itself: 0.25 spread over the drain period's
  // frames, taken from a full gauge.
  EXPECT_EQ(float{r.fill_level}, 1.0f - 0.25f / static_cast<float>(Frames(*kGaugeDrainPeriod)));
  EXPECT_EQ(tasks::gGameClock->requested_rate, 0.5f);
  EXPECT_EQ(settings::WorkPlayStats().special_uses, uses + 1);
  EXPECT_EQ(settings::WorkPlayStats().stages[3].special_uses, stage_uses + 1);
}

TEST_F(SpecialModeTest, LettingGoEndsTheModeOnlyAfterItsShortestTime) {
  PlayerRecord& r = Record(0);
  Start();
  const int32_t shortest = Frames(*math::kOne);
  Button(false);
  // Start leaves the count at 1. If the shortest time is 60 frames, 60 updates with the button
  // released bring it to 61 with the mode still on, and the next update ends it.
  while (float{r.effect_radius} <= static_cast<float>(shortest)) {
    Update();
    ASSERT_NE(r.flags & kPlayerStatus, 0u) << float{r.effect_radius};
  }
  EXPECT_TRUE(Cues().empty());
  Update();
  EXPECT_EQ(r.flags & kPlayerStatus, 0u);
  EXPECT_EQ(Cues(), std::vector<uint32_t>{0x1003F});
  EXPECT_TRUE(korvend::test::CueDropped(kModeLoopCue));
  EXPECT_EQ(tasks::gGameClock->requested_rate, 0.5f) << "the mode's rate in its last update";
  Update();
  EXPECT_EQ(tasks::gGameClock->requested_rate, 1.0f);
  EXPECT_EQ(float{r.effect_radius}, 0.0f);
}

TEST_F(SpecialModeTest, AnEmptiedGaugeEndsTheModeAndPaysTheBonusOnce) {
  PlayerRecord& r = Record(0);
  Start();
  // So little is left that one drain step empties the gauge, although the button is still held.
  r.fill_level = 0.001f;
  r.tally = 0.3f;
  Update();
  EXPECT_EQ(r.flags & kPlayerStatus, 0u);
  // The bonus of 0.3 plays A's cue, as a gain of that size does in AddPlayerGauge.
  EXPECT_EQ(Cues(), (std::vector<uint32_t>{0x10072, 0x1004B})) << "the end, then the bonus's gain";
  EXPECT_TRUE(korvend::test::CueDropped(kModeLoopCue));
  EXPECT_EQ(float{r.fill_level}, 0.3f);
  EXPECT_EQ(float{r.tally}, 0.0f);
}

TEST_F(SpecialModeTest, LosingControlEndsTheModeAndAHeldLeverShakesAgain) {
  PlayerRecord& r = Record(0);
  Start();
  // These fields are set after Start because entering the mode zeroes the shake amplitude.
  r.flags = r.flags | kPlayerLeverHeld;
  r.speed_factor = 1.0f;
  r.shake_amplitude = 0.0f;
  r.flags = r.flags & ~kPlayerTopFlag;
  Update();
  EXPECT_EQ(r.flags & kPlayerStatus, 0u);
  // The button is still held, so this is the forced end's cue 0x10072 and not 0x1003F, the cue for
  // letting go.
  EXPECT_EQ(Cues(), std::vector<uint32_t>{0x10072});
  EXPECT_EQ(float{r.shake_amplitude}, 1.0f);
}

TEST_F(SpecialModeTest, OutsideTheModeTheGaugeFillsByTheSquaredThrottleUpToOne) {
  PlayerRecord& r = Record(0);
  const float second = static_cast<float>(Frames(*math::kOne));
  r.speed_factor_target = 0.5f;
  Update();
  // The comparison is exact, so the expected value keeps this grouping; another order of
  // operations could round differently. A throttle of 0.5 adds the factor times 0.25 to the base
  // of 0.05, spread over one second's frames.
  EXPECT_EQ(float{r.fill_level}, (0.05f + *kGaugeFillFactor * (0.5f * 0.5f)) / second);
  // A negative throttle also stops the base fill of 0.05, so the gauge must stay exactly where it
  // was.
  r.speed_factor_target = -0.1f;
  const float kept = r.fill_level;
  Update();
  EXPECT_EQ(float{r.fill_level}, kept) << "a negative throttle fills nothing";
  r.speed_factor_target = 1.0f;
  r.fill_level = 0.999f;
  Update();
  EXPECT_EQ(float{r.fill_level}, 1.0f);
  r.flags = r.flags & ~kPlayerTopFlag;
  r.fill_level = 0.5f;
  Update();
  EXPECT_EQ(float{r.fill_level}, 0.5f) << "no fill without the top flag";
}

TEST_F(SpecialModeTest, TheEndAwardsBitOneOnlyWhileTheFrontEndIsInactive) {
  for (const bool inactive : {false, true}) {
    SCOPED_TRACE(inactive);
    AwardsOpen(inactive);
    Start();
    Record(0).fill_level = 0.0001f;
    Update();
    // Bit one is the value 0x2. The same end of the mode must leave the bits at zero while the
    // front end counts as active.
    EXPECT_EQ(settings::gSettingsBlockA->award_bits, inactive ? 0x2u : 0u);
  }
}

TEST_F(SpecialModeTest, TheModeAndAFullGaugeInGameStepEightRequestTheirTimedEffects) {
  flow::TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
  // The button is not held, so the gauge stays full outside the mode; kind 5 is then requested in
  // step 8 and not in step 7.
  Record(0).fill_level = 1.0f;
  for (const int32_t step : {8, 7}) {
    flow::gGameState->step = step;
    korvend::test::KindChannel(effects, 5) = {};
    Update();
    EXPECT_EQ(korvend::test::KindChannel(effects, 5).kind == 5, step == 8) << "step " << step;
  }
  Start();
  // Clearing the channel after Start makes the next update request kind 4 again. The step is still
  // 7 from the loop, so this effect does not depend on step 8.
  korvend::test::KindChannel(effects, 4) = {};
  Update();
  EXPECT_EQ(korvend::test::KindChannel(effects, 4).kind, 4) << "every update in the mode";
}

TEST_F(SpecialModeTest, TheModeAndTheFadeInAreReportedToTheRoster) {
  roster::RosterRecord* roster = korvend::test::StartFinalRoster();
  ASSERT_TRUE(roster);
  Update();
  // The mask covers both bits, 0x200000 for the mode and 0x400000 for the fade-in, and neither may
  // be set yet.
  EXPECT_EQ(roster::RosterTestFlags(0x600000), 0u);
  Record(0).flags = Record(0).flags | kPlayerFadeIn;
  Start();
  EXPECT_NE(roster::RosterTestFlags(0x200000), 0u);
  EXPECT_NE(roster::RosterTestFlags(0x400000), 0u);
}

}  // namespace
}  // namespace korvend::player
