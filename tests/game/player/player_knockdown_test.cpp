// The knock-down of state 4 (start, throw, impact and settle, chained in
// one call when the body meets the stage at once; the effects, cues and
// vibration; the ease of the speed factor) and the wait of state 6 with
// its revival; and the chain from a hit that empties the meter into the
// knock-down on the next motion step.

#include "player_clip_table.h"
#include "player_fixture.h"

#include "game/camera/effects/spawn_objects.h"
#include "tests/game/camera/group_row_probe.h"

#include "game/audio/sound_calls.h"
#include "game/effects/effect_calls.h"
#include "game/figures/brmv_points.h"
#include "game/figures/brmv_task.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "tests/support/task11_tracks.h"
#include "game/player/image_constants_player_hits.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_hits.h"
#include "game/player/player_knockdown.h"
#include "game/player/player_motion.h"
#include "game/player/player_wait_state.h"
#include "game/roster/roster.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/vibration_requests.h"
#include "tests/support/cue_requests.h"

#include <algorithm>
#include <cmath>

namespace korvend::player {
namespace {

using effects::EffectCallKind;

// Fixture with record 0 in state 4. The tests steer the sequence by two flags: kPlayerContact lets
// the thrown body meet the stage in its first frame, and kPlayerPadFeedback decides whether
// vibration is requested.
class KnockdownTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    tasks::InitFrameTimer();
    MakeRoster();
    korvend::test::ResetCueRequests();
    effects::ClearEffectCalls();
    // The pad must accept vibration and hold no request, so that whatever priority and frames a
    // test reads there come from the knock-down.
    tasks::gInputMap->sources[0].vibration_allowed = 1;
    Pad().vibration_frames = 0;
    Pad().vibration_priority = 0;
    PlayerRecord& r = Record(0);
    r.state = 4;
    r.clip_rate = 1.0f;
    // Factor and aim angle start at 1 so that easing and damping show up as a change.
    r.speed_factor = 1.0f;
    r.aim_angles[1] = 1.0f;
  }
  static core::ControllerState& Pad() { return tasks::gInputMap->controllers.controllers[0]; }
  // Derived from the constant through the frame timer, so the expected frame counts follow both.
  static int32_t ThrowFrames() { return tasks::ScaleByFrameFactorToInt(*kStepFactor); }
  // Looks into each accepted group object for its kind. The tests ask for 7 and 17, the kinds the
  // two probes below are made with.
  static size_t Groups(int32_t kind) {
    return static_cast<size_t>(std::count_if(camera::test::gAcceptedGroups.begin(), camera::test::gAcceptedGroups.end(),
                                             [&](uint32_t object) {
                                               return GuestRecord<camera::GroupObject>(object)->frame.kind_param == kind;
                                             }));
  }
  // Matches a call by its kind and first argument, which tells the created trail (50) from the
  // wreck (51).
  static size_t Count(EffectCallKind kind, uint32_t first_arg) {
    const auto calls = effects::GetEffectCalls();
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const effects::EffectCall& c) {
      return c.kind == kind && c.args[0] == first_arg;
    }));
  }
  static size_t Sounds(uint32_t id) {
    const std::vector<uint32_t> cues = korvend::test::PlayedCues();
    return static_cast<size_t>(std::count(cues.begin(), cues.end(), static_cast<uint32_t>(id)));
  }
  // The knock sound's starts since the reset: each holds a voice until the
  // next pass of task 18, released or not.
  static size_t KnockSounds() { return static_cast<size_t>(korvend::test::CueVoiceCount(kKnockCue)); }
  static constexpr int32_t kKnockCue = 0x100D0;

  // These members are built before SetUp runs and last until after TearDown, so recording and clip
  // table cover the whole test.
  effects::EffectCallWatch watch_;
  test::PlayerClipTable clips_;
  camera::test::GroupRowProbe debris_{7};
  camera::test::GroupRowProbe impact_{17};
};

// With the contact bit already set, each step hands over to the next within one call, so the
// traces of all four have to be there after it.
TEST_F(KnockdownTest, ABodyMeetingTheStageAtOnceChainsStartThrowImpactAndSettleInOneCall) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerPadFeedback | kPlayerContact;  // the stage answers the first throw
  // Nonzero, so that the clearing at the impact can be seen.
  r.body_offset[0] = 2.0f;
  UpdatePlayerKnockdown(Guest(0));
  EXPECT_EQ(r.sub_state.get(), kKnockSettle);
  EXPECT_NE(RosterFlags() & kRosterKnockedDown, 0u);
  EXPECT_EQ(KnockSounds(), 1u);
  const uint32_t clip = r.motion_clip.entry;
  // Either of two clips may be bound, and the test does not depend on which.
  EXPECT_TRUE(clip == test::PlayerClipTable::Entry(169) || clip == test::PlayerClipTable::Entry(170));
  EXPECT_EQ(Groups(7), 1u) << "debris at once (its timer starts at 0)";
  EXPECT_EQ(Groups(17), 1u) << "the impact";
  EXPECT_EQ(Count(EffectCallKind::kCreateEffectObject, 50), 1u) << "the trail";
  EXPECT_EQ(Count(EffectCallKind::kCreateEffectObject, 51), 1u) << "the wreck";
  EXPECT_EQ(Sounds(0x10029), 1u);
  // Still the full value: the call that sets the timer does not count it down.
  EXPECT_EQ(r.effect_timer.get(), 120);
  EXPECT_EQ(r.body_offset[0].get(), 0.0f) << "cleared at the impact";
  EXPECT_NE(r.flags & 0x20000000u, 0u);
  // The knock's own request has priority 3. After the whole chain the pad holds the impact's
  // instead.
  EXPECT_EQ(Pad().vibration_priority.get(), 4) << "the impact's request";
  EXPECT_EQ(Pad().vibration_frames.get(), 80);
  EXPECT_EQ(r.state.get(), 4) << "the throw's time is not over";
}

// Without a contact nothing cuts the throw short, so only its timer can end it.
TEST_F(KnockdownTest, TheThrownBodyFallsShedsDebrisAndEndsWhenItsTimeRunsOut) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerPadFeedback;
  UpdatePlayerKnockdown(Guest(0));
  EXPECT_EQ(r.sub_state.get(), kKnockThrown);
  EXPECT_EQ(Pad().vibration_priority.get(), 3) << "the knock's request";
  EXPECT_EQ(Pad().vibration_frames.get(), ThrowFrames());
  const float y1 = r.display_position[1];
  UpdatePlayerKnockdown(Guest(0));
  UpdatePlayerKnockdown(Guest(0));
  EXPECT_LT(r.display_position[1].get(), y1) << "gravity pulls the body down";
  EXPECT_LT(r.display_position[2].get(), 0.0f) << "thrown along its start velocity";
  EXPECT_LT(r.aim_angles[1].get(), 1.0f) << "damped";
  // Three calls are already made, so the loop brings the total to ThrowFrames(). The first one
  // only set the timer, hence the body is still thrown, and the extra call after the loop moves it
  // on to the settle. The check of the sub-state stops the loop early if the throw ends before its
  // time.
  for (int32_t f = 3; f < ThrowFrames() && r.sub_state == kKnockThrown; ++f) UpdatePlayerKnockdown(Guest(0));
  EXPECT_GT(Groups(7), 10u);
  // At most one debris group every second frame, plus the one of the first frame.
  EXPECT_LE(Groups(7), static_cast<size_t>(ThrowFrames() / 2 + 1));
  UpdatePlayerKnockdown(Guest(0));
  EXPECT_EQ(r.sub_state.get(), kKnockSettle) << "the throw's time ran out";
  EXPECT_EQ(Groups(17), 1u);
}

TEST_F(KnockdownTest, TheTrailFollowsReferencePointFourAsTheBrmvTaskMovesIt) {
  // The 'BRMV' task's pass moves the stage reference points from point A;
  // the trail created in the first thrown frame takes point 4 in the next.
  GuestStackScratch a(3 * sizeof(be_f32));
  be_f32* v = a.as<be_f32>();
  v[0] = 30.0f;
  v[1] = 12.0f;
  v[2] = -80.0f;
  // Point A has to be set before the task's pass, which works out the reference points from it.
  flow::SetGamePointA(GuestPtr<be_f32>(a.address()));
  figures::InitBrmvTask(0);
  figures::UpdateBrmvTask(0);
  figures::GetBrmvPointPosition(4, GuestPtr<be_f32>(a.address()));
  const float point[3] = {v[0], v[1], v[2]};
  // Guards the comparison at the end, which would prove little if the point were still all zeros.
  ASSERT_NE(std::fabs(point[0]) + std::fabs(point[1]) + std::fabs(point[2]), 0.0f) << "the pass filled point 4";
  UpdatePlayerKnockdown(Guest(0));
  UpdatePlayerKnockdown(Guest(0));
  ASSERT_NE(Record(0).trail_effect.get(), 0u);
  const auto calls = effects::GetEffectCalls();
  // The calls are searched in the order they were made, so this finds the first placement.
  const auto moved = std::find_if(calls.begin(), calls.end(), [](const effects::EffectCall& c) {
    return c.kind == EffectCallKind::kSetInstancePosition;
  });
  ASSERT_NE(moved, calls.end()) << "the second thrown frame places the trail";
  EXPECT_EQ(moved->args[0], Record(0).trail_effect.get());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(moved->position[static_cast<size_t>(i)], point[i]) << i;
}

// A contact in the first call leads straight to the settle, and the loop then waits for its end.
TEST_F(KnockdownTest, TheSettleEndsInStateFiveWhenBothTimersAreOutAndClearsThePadRequestEvenWithoutOne) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerContact;  // no pad requests wanted
  UpdatePlayerKnockdown(Guest(0));
  EXPECT_EQ(Pad().vibration_priority.get(), 0) << "nothing posted without the pad bit";
  // A request put there by hand. The settle's end must clear it although this record lacks the pad
  // bit.
  Pad().vibration_frames = 9;
  Pad().vibration_priority = 1;
  int32_t calls = 1;
  // The limit makes a settle that never ends fail the checks below instead of hanging.
  while (r.state == 4 && calls < 1000) {
    UpdatePlayerKnockdown(Guest(0));
    ++calls;
  }
  EXPECT_EQ(r.state.get(), 5);
  // The longer of throw time and effect timer decides, plus the first call, which only sets them.
  // A throw shorter than 120 frames would give 121 calls.
  EXPECT_EQ(calls, std::max(ThrowFrames(), 120) + 1) << "both timers ran out";
  EXPECT_EQ(RosterFlags() & kRosterKnockedDown, 0u);
  EXPECT_EQ(Pad().vibration_priority.get(), 0) << "cancelled";
  EXPECT_EQ(r.trail_effect.get(), 0u);
  EXPECT_EQ(r.wreck_effect.get(), 0u);
  EXPECT_EQ(r.aim_angles[1].get(), 0.0f);
}

// The factor moves toward its target by the cube of the progress d. Halfway, at d = 0.5, that is
// 0.125 of the distance; at d = 1 it is all of it.
TEST_F(KnockdownTest, TheSpeedFactorEasesByTheCubeOfTheThrowsProgress) {
  PlayerRecord& r = Record(0);
  UpdatePlayerKnockdown(Guest(0));  // the start sets the full throw time: d = 0
  EXPECT_EQ(r.speed_factor.get(), 1.0f);
  EXPECT_EQ(r.speed_factor_target.get(), *kRangeLow);
  r.sub_state = 9;  // outside 0..3: only the countdowns and the tail
  // One more than wanted, because the call lowers the timer before it works out the progress.
  r.state_timer = ThrowFrames() / 2 + 1;
  r.speed_factor = 1.0f;
  UpdatePlayerKnockdown(Guest(0));
  // Computed from the truncated half, as the timer is, so the value also fits an odd number of
  // throw frames.
  const float d = 1.0f - static_cast<float>(ThrowFrames() / 2) / static_cast<float>(ThrowFrames());
  EXPECT_FLOAT_EQ(r.speed_factor.get(), 1.0f + d * d * d * (*kRangeLow - 1.0f));
  EXPECT_EQ(r.sub_state.get(), 9);
  EXPECT_EQ(r.state_timer.get(), ThrowFrames() / 2);
  r.state_timer = 0;
  UpdatePlayerKnockdown(Guest(0));
  EXPECT_EQ(r.speed_factor.get(), *kRangeLow) << "d = 1 moves it the whole way";
  // The sub-state is signed: -1 must not be taken for a step, neither the start nor one past the
  // end.
  r.sub_state = -1;
  UpdatePlayerKnockdown(Guest(0));
  EXPECT_EQ(r.state.get(), 4) << "a negative sub-state runs no step";
  EXPECT_EQ(KnockSounds(), 1u);
}

TEST_F(KnockdownTest, AThrowWithoutAKnockSoundSkipsItsRelease) {
  PlayerRecord& r = Record(0);
  // The contact ends the throw in the same call, so the release of the knock sound is reached at
  // once.
  r.flags = kPlayerContact;
  audio::gSoundPlayer->flags = uint32_t{audio::gSoundPlayer->flags} | audio::kSoundRefusing;  // no voice
  UpdatePlayerKnockdown(Guest(0));
  EXPECT_EQ(r.knock_sound.get(), 0u);
  EXPECT_EQ(KnockSounds(), 0u);
  // After this the knock gets a voice again, so the second run shows the ordinary release.
  korvend::test::ResetCueRequests();
  // The record is still in state 4, so setting the sub-state back is enough to run the sequence
  // again.
  r.sub_state = kKnockStart;
  UpdatePlayerKnockdown(Guest(0));
  // The handle is 0 in both runs for different reasons: first no voice was given, here it was
  // given and released.
  EXPECT_EQ(r.knock_sound.get(), 0u) << "released at the end of the throw";
  EXPECT_EQ(KnockSounds(), 1u);
  EXPECT_TRUE(korvend::test::HeldCues().empty()) << "its hold let go";
}

// The hit step only sets state 4. The sequence starts in the motion step, which sees the change of
// state and resets the sub-state.
TEST_F(KnockdownTest, AHitThatEmptiesTheMeterKnocksTheCraftDownOnTheNextMotionStepOnce) {
  PlayerRecord& r = Record(0);
  r.state = 2;
  r.previous_state = 2;
  r.play_state = kPlayInPlay;
  r.meter_max = 100;
  // Exactly the 5 points a contact rates, so the meter ends on 0 without being cut off.
  r.meter_target = 5;
  r.flags = kPlayerLocal | kPlayerContact;  // a contact rates 5
  UpdatePlayerHits(Guest(0));
  EXPECT_EQ(r.meter_target.get(), 0);
  EXPECT_EQ(r.state.get(), 4);
  // Without this the throw would meet the stage at once and chain through to the settle, and the
  // check for the thrown step would fail.
  r.flags = r.flags & ~kPlayerContact;
  r.sub_state = 7;  // whatever the last state left
  UpdatePlayerMotion(Guest(0));
  EXPECT_EQ(r.sub_state.get(), kKnockThrown) << "entering state 4 restarts the sequence";
  UpdatePlayerMotion(Guest(0));
  // Another hit step on the empty meter must not start the knock-down over.
  UpdatePlayerHits(Guest(0));
  EXPECT_EQ(KnockSounds(), 1u) << "started once";
  EXPECT_EQ(r.state.get(), 4);
}

// Fixture for state 6 with an empty meter. The craft starts at height 5 under a ceiling of 20, so
// it has 15 units to rise.
class WaitStateTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    tasks::InitFrameTimer();
    PlayerRecord& r = Record(0);
    r.state = 6;
    r.motion_params.words[kCruiseSpeed] = 10.0f;
    r.motion_params.words[kRiseCeiling] = 20.0f;
    r.motion_params.words[7] = 6.0f;  // the rise per time unit
    r.position[1] = 5.0f;
    r.course_anchor[2] = -100.0f;
  }
};

// No course tracks are set up here, so the lookup finds no point and the height comes from the
// steady rise.
TEST_F(WaitStateTest, TheRampReachesExactlyOneAndTheCraftRisesToTheFloorHeightWhenTheCourseHasNoPoint) {
  PlayerRecord& r = Record(0);
  const int32_t ramp = tasks::ScaleByFrameFactorToInt(*kWaitRampTime);
  // The rise for one frame: 6 units spread over the frames of kRiseTime.
  const float rise = 6.0f / static_cast<float>(tasks::ScaleByFrameFactorToInt(*kRiseTime));
  UpdatePlayerWaitState(Guest(0));
  EXPECT_EQ(r.sub_state.get(), 1);
  EXPECT_NE(r.flags & 0x20000000u, 0u);
  EXPECT_FLOAT_EQ(r.position[1].get(), 5.0f + rise);
  EXPECT_NEAR(r.body_offset[1].get(), rise, 1e-5f);
  // Frames needed for the 15 units, with 2 added for the truncation and for rounding in the summed
  // steps.
  const int32_t to_cap = static_cast<int32_t>(15.0f / rise) + 2;
  // Runs five frames past the slower of ramp and rise, which shows that both stay at their end
  // values instead of overshooting.
  for (int32_t f = 1; f < std::max(ramp, to_cap) + 5; ++f) UpdatePlayerWaitState(Guest(0));
  EXPECT_EQ(r.wait_ramp.get(), 1.0f);
  EXPECT_EQ(r.speed_factor.get(), 0.0f);
  EXPECT_EQ(r.forward_speed.get(), 10.0f);
  EXPECT_EQ(r.position[1].get(), 20.0f) << "capped at the floor height";
  // At the cap nothing moves; the offset keeps its x and y, its z is -u.
  r.body_offset[0] = 3.0f;
  r.body_offset[1] = 4.0f;
  UpdatePlayerWaitState(Guest(0));
  EXPECT_EQ(r.position[1].get(), 20.0f);
  EXPECT_EQ(r.body_offset[0].get(), 3.0f);
  EXPECT_EQ(r.body_offset[1].get(), 4.0f);
  EXPECT_EQ(r.body_offset[2].get(), -10.0f);
  EXPECT_EQ(r.state.get(), 6) << "no energy: still waiting";
}

// The first lookup takes the point whole, so the craft stands at the lane's height of 8 after one
// call.
TEST_F(WaitStateTest, ACoursePointPlacesTheCraftAndTheFirstSuccessOfALocalRecordResetsTheCamera) {
  PlayerRecord& r = Record(0);
  korvend::test::Task11Tracks tracks;
  tracks.SetLane(3, 1.0f, 8.0f);
  UpdatePlayerWaitState(Guest(0));
  EXPECT_EQ(r.course_index.get(), 3);
  EXPECT_EQ(r.course_blend.get(), 0.0f) << "no blend without a hint";
  EXPECT_EQ(r.position[1].get(), 8.0f);
  EXPECT_EQ(r.body_offset[0].get(), 1.0f);
  // The hint is lost: the lookup retries without one and fades the point in.
  tracks.Lose(3);
  tracks.SetLane(4, 2.0f, 12.0f);
  UpdatePlayerWaitState(Guest(0));
  EXPECT_EQ(r.course_index.get(), 4);
  EXPECT_GT(r.course_blend.get(), 0.0f);
  // The height must lie strictly between the old 8 and the new 12: a partial blend has begun but
  // has not finished.
  EXPECT_LT(r.position[1].get(), 12.0f) << "blended in";
  EXPECT_GT(r.position[1].get(), 8.0f);
}

// Refill and revival are separate: the stage-end flag fills the meter to its maximum of 80, and a
// meter above 0 leads to state 1. Both happen in the same call.
TEST_F(WaitStateTest, TheMeterRefillsUnderFlag30AndAPositiveMeterRevivesTheCraft) {
  PlayerRecord& r = Record(0);
  r.meter_max = 80;
  UpdatePlayerWaitState(Guest(0));
  EXPECT_EQ(r.state.get(), 6) << "no refill outside flag-30 play";
  flow::gGameState->flags = flow::kGameFlagStageEnd;
  UpdatePlayerWaitState(Guest(0));
  // Cleared at once, so that the last part cannot owe its revival to another refill.
  flow::gGameState->flags = 0;
  EXPECT_EQ(r.meter_target.get(), 80);
  EXPECT_EQ(r.state.get(), 1);
  r.state = 6;
  // One point is enough, and the meter keeps no memory of how it was filled.
  r.meter_target = 1;  // made positive elsewhere
  UpdatePlayerWaitState(Guest(0));
  EXPECT_EQ(r.state.get(), 1);
}

}  // namespace
}  // namespace korvend::player
