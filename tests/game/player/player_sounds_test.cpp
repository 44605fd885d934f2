// The player's sounds as frame sequences over the sound player's voices,
// with a sound instance behind each effect slot: the special-mode loop and the engine level, the engine loop with its
// pitch, volume and pan, the lever-end latch, the tracked node's warning,
// the energy beeps, the countdowns, and the release of every slot.

#include "game/audio/object_sounds.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_special.h"
#include "game/player/player_hits.h"
#include "game/player/player_sounds.h"
#include "game/player/player_special_mode.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/pad_input.h"
#include "tests/support/bare_timed_effect_task.h"
#include "tests/support/hand_made_view.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/game/player/tracked_node_support.h"

#include "tests/support/cue_requests.h"
#include "tests/support/sound_engine_slots.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace korvend::player {
namespace {

// Calls UpdatePlayerSounds frame by frame and checks which cues start, what is sent to their
// voices and when they are released. Each lasting sound has a field in the record that holds its
// voice, with 0 for none; one that should sound but is empty asks again on the next update. Tests
// that look at sent values first call StartPendingCues, which puts an effect slot behind the
// voice, then mark the values as unsent, update, and see whether a new one arrived. The
// special-mode and hit routines run before the sound update.
constexpr int32_t kMainEngineCue = 300;
constexpr int32_t kSpecialCue = 0x100B8;
constexpr int32_t kWarningCueA = 0x1009E;
constexpr int32_t kWarningCueB = 0x1007A;
constexpr int32_t kModeLoopCue = 0x10070;  // the special mode's loop, stopped by id
constexpr int32_t kSlowBeepCue = 0x1006B;

class PlayerSoundsTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    korvend::test::GiveEffectSlotsEngineVoices();
    korvend::test::ResetCueRequests();
    // A pending request for the mode's loop gives StopPlayerSounds something to drop, which the
    // last test looks for.
    korvend::test::PendCue(kModeLoopCue);
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      PlayerRecord& r = Record(i);
      r.state = 2;
      r.play_state = kPlayInPlay;
      // The level starts at its in-flight target, so an update sends no volume until a test moves
      // it. The volume test relies on that target being 1.
      r.engine_level = 1.0f;
      r.engine_pitch = 126;
      r.warning_cue = -1;
      r.meter_max = 100;
      r.meter_shown = 100;
      r.motion_params.words[kBodyRadius] = 2.0f;
      r.motion_params.words[kGaugeDrainWord] = 0.25f;
      r.motion_params.words[kSpecialClockRateWord] = 0.5f;
    }
  }
  static void Update(int i = 0) { UpdatePlayerSounds(Guest(i)); }
  static std::vector<uint32_t> Cues() { return korvend::test::PlayedCues(); }
  static int32_t CueOf(uint32_t voice) { return voice != 0u ? int32_t{audio::VoiceAt(voice).cue} : 0; }
  // The engine variable the voice's slot instance was given last, as a
  // rate (kUnsentValue scaled when none came since MarkUnsent).
  static float Rate(uint32_t voice) {
    return korvend::test::SentVariable(korvend::test::SlotObjectOf(voice)) / float{*audio::kSoundVoiceValueScale};
  }
  // Writes a marker value over the last one that was sent. Finding it still there after an update
  // proves that nothing new was sent.
  static void MarkUnsent(uint32_t voice) { korvend::test::MarkUnsent(korvend::test::SlotObjectOf(voice)); }
  static float SentLevel(uint32_t voice) { return korvend::test::SentLevel(korvend::test::SlotObjectOf(voice)); }
  static bool OutputLevelsSent(uint32_t voice) {
    return korvend::test::SentOutputLevels(korvend::test::SlotObjectOf(voice))[0] != korvend::test::kUnsentValue;
  }
  static std::array<float, 4> Levels(uint32_t voice) {
    const audio::CueVoice& v = audio::VoiceAt(voice);
    return {v.levels[0], v.levels[1], v.levels[2], v.levels[3]};
  }
};

TEST_F(PlayerSoundsTest, SpecialModeSilencesTheEngineAndItsLoopEndsInTheModesLastUpdate) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal | kPlayerTopFlag;
  Update();
  EXPECT_EQ(korvend::test::HeldCues(), std::vector<int32_t>{kMainEngineCue});
  EXPECT_EQ(CueOf(r.engine_sound), kMainEngineCue);

  // Special mode through its own routine, which runs first in an update.
  tasks::gGameClock->rate = 1.0f;
  tasks::gPadInputModule->states[0].held = 0x400;
  r.fill_level = 1.0f;
  // The mode's routine must come before the sound update, which reads the status flag that it sets
  // or clears. In the other order the loop would start and stop a frame late.
  UpdatePlayerSpecialMode(Guest(0));
  Update();
  const uint32_t special = r.special_sound;
  EXPECT_EQ(CueOf(special), kSpecialCue);
  EXPECT_EQ(float{r.engine_level}, 0.0f);
  UpdatePlayerSpecialMode(Guest(0));
  Update();
  EXPECT_EQ(korvend::test::CueVoiceCount(kSpecialCue), 1) << "started once";

  r.fill_level = 0.001f;  // the next update empties it
  UpdatePlayerSpecialMode(Guest(0));
  ASSERT_EQ(r.flags & kPlayerStatus, 0u);
  Update();
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(special));
  EXPECT_EQ(uint32_t{r.special_sound}, 0u);
  const float rate = *kEngineVolumeSmoothing;
  EXPECT_EQ(float{r.engine_level}, std::fmaf(1.0f * *kEngineVolumeFactor, rate, 0.0f)) << "climbing back";
  tasks::gPadInputModule->states[0].held = 0u;
}

TEST_F(PlayerSoundsTest, ARefusedEntryLeavesTheSlotEmptyAndIsAskedForAgain) {
  audio::gSoundPlayer->flags = uint32_t{audio::gSoundPlayer->flags} | audio::kSoundRefusing;  // every start refused
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal | kPlayerStatus;
  Update();
  // The second update asks again with the fields still 0, and must not store anything from a
  // refused start.
  Update();
  EXPECT_EQ(uint32_t{r.engine_sound}, 0u);
  EXPECT_EQ(uint32_t{r.special_sound}, 0u);
  for (const audio::EffectSlot& slot : audio::gSoundPlayer->slots) {
    ASSERT_EQ(korvend::test::InstanceOf(slot.object).definition, 0u) << "nothing is sent to no entry";
  }
  audio::gSoundPlayer->flags = uint32_t{audio::gSoundPlayer->flags} & ~uint32_t{audio::kSoundRefusing};
  Update();
  EXPECT_EQ(CueOf(r.engine_sound), kMainEngineCue) << "asked for again";
  EXPECT_EQ(CueOf(r.special_sound), kSpecialCue);
}

TEST_F(PlayerSoundsTest, ThePitchFollowsTheLeverAndIsSentOnlyOnChange) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  r.speed_factor = -1.0f;
  Update();  // the engine sound starts; task 18 gives it its slot
  ASSERT_EQ(int32_t{r.engine_pitch}, 0);
  // Until the request is started no effect slot stands behind the voice, and there would be
  // nothing to read sent values from.
  korvend::test::StartPendingCues();
  struct Step {
    float lever;
    int32_t pitch;
    bool sent;
  };
  // The pitch is (lever + 1) x 100, so 0.5 gives 150. The first step repeats the lever of the
  // starting update and the fourth repeats the third, so neither may send.
  for (const Step s : {Step{-1.0f, 0, false}, Step{0.0f, 100, true}, Step{0.5f, 150, true}, Step{0.5f, 150, false},
                       Step{1.0f, 200, true}}) {
    r.speed_factor = s.lever;
    MarkUnsent(r.engine_sound);
    Update();
    EXPECT_EQ(int32_t{r.engine_pitch}, s.pitch) << s.lever;
    if (s.sent) {
      EXPECT_FLOAT_EQ(Rate(r.engine_sound), static_cast<float>(s.pitch)) << s.lever;
    } else {
      EXPECT_EQ(korvend::test::SentVariable(korvend::test::SlotObjectOf(r.engine_sound)), korvend::test::kUnsentValue)
          << "unchanged: not sent, " << s.lever;
    }
  }
}

TEST_F(PlayerSoundsTest, APitchBelowZeroIsZeroAndAboveTheTopIs255) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  struct Step {
    float lever;
    int32_t pitch;
  };
  // A lever of 2 would give 300 and is held at 255, and -1.5 would give -50 and is held at 0. The
  // huge values show that the limits hold even where the product is far outside an int32_t, and
  // -0.995, about half a step above zero, also gives 0.
  for (const Step s : {Step{-1.5f, 0}, Step{2.0f, 255}, Step{1.0e30f, 255}, Step{-1.0e30f, 0}, Step{-0.995f, 0}}) {
    r.speed_factor = s.lever;
    Update();
    EXPECT_EQ(int32_t{r.engine_pitch}, s.pitch) << s.lever;
  }
}

TEST_F(PlayerSoundsTest, TheVolumeIsSentOnChangeAndTheOtherRecordIsPanned) {
  views::ViewRecord& view = korvend::test::MakeCurrentView();
  for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  for (const int record : {0, 1}) {
    SCOPED_TRACE(record);
    PlayerRecord& r = Record(record);
    r.flags = record == 0 ? kPlayerLocal : 0u;
    r.position[0] = 100.0f;  // far right: the pan's end
    r.position[2] = -4.0f;
    korvend::test::ResetCueRequests();
    Update(record);
    const uint32_t voice = r.engine_sound;
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(CueOf(voice), record == 0 ? 300 : 302);
    EXPECT_EQ(float{audio::VoiceAt(voice).volume}, 1.0f) << "started at the level";
    // A voice panned to the clamped x and the scaled z, to compare.
    const uint32_t reference = korvend::test::HeldCueVoice(0x10999);
    audio::SetObjectSoundPan(reference, 1.0f, -4.0f * *kSoundPanScale);
    EXPECT_EQ(Levels(voice) == Levels(reference), record == 1) << "the other record is panned";
    korvend::test::StartPendingCues();
    MarkUnsent(voice);
    Update(record);
    EXPECT_EQ(SentLevel(voice), korvend::test::kUnsentValue) << "level 1 unchanged: no volume";
    EXPECT_EQ(OutputLevelsSent(voice), record == 1) << "panned each update";
    r.engine_level = 0.5f;
    MarkUnsent(voice);
    Update(record);
    EXPECT_EQ(SentLevel(voice), std::fmaf(1.0f - 0.5f, *kEngineVolumeSmoothing, 0.5f));
    EXPECT_EQ(OutputLevelsSent(voice), record == 1);
    // NaN compares unequal to every value, itself included, so the level counts as changed. The
    // check below can only ask that something arrived, since NaN would fail an equality.
    r.engine_level = std::numeric_limits<float>::quiet_NaN();
    MarkUnsent(voice);
    Update(record);
    EXPECT_NE(SentLevel(voice), korvend::test::kUnsentValue) << "NaN counts as a change";
    EXPECT_EQ(OutputLevelsSent(voice), record == 1);
    audio::ReleaseObjectSound(GuestPtrTo(&r.engine_sound).address());
  }
}

TEST_F(PlayerSoundsTest, OutsideFlightAndInTheSilentResultModeTheEngineIsReleased) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  Update();
  const uint32_t engine = r.engine_sound;
  ASSERT_EQ(CueOf(engine), kMainEngineCue);
  r.result_mode = 4;
  Update();
  EXPECT_EQ(uint32_t{r.engine_sound}, 0u);
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(engine));
  r.result_mode = 0;
  r.state = 4;  // the crash: a lower target
  // The level is set back to 1 so that the expected step starts from a known value: one smoothing
  // share from 1 towards the crash volume.
  r.engine_level = 1.0f;
  Update();
  EXPECT_EQ(float{r.engine_level}, std::fmaf(*kEngineCrashVolume * *kEngineVolumeFactor - 1.0f,
                                             *kEngineVolumeSmoothing, 1.0f));
  const uint32_t restarted = r.engine_sound;
  ASSERT_EQ(CueOf(restarted), kMainEngineCue) << "started again in the crash";
  r.state = 5;
  Update();
  EXPECT_EQ(uint32_t{r.engine_sound}, 0u);
  EXPECT_EQ(audio::VoiceAt(restarted).hold_count, 0) << "released again";
  EXPECT_TRUE(korvend::test::HeldCues().empty());
}

TEST_F(PlayerSoundsTest, EachLeverEndCuesOncePerVisitAndTheLatchReArmsOnlyNearTheMiddle) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  const float band = *kLeverRearmBand;
  // The first 1 cues and sets the one latch both ends share, so the first -1 is silent. band + 0.1
  // is still too far out to re-arm it, so the next -1 is silent too. band itself re-arms it, the
  // following -1 cues, and -1.2 finds the latch set again.
  for (const float lever : {1.0f, 1.0f, -1.0f, band + 0.1f, -1.0f, band, -1.0f, -1.2f}) {
    r.speed_factor = lever;
    Update();
  }
  EXPECT_EQ(Cues(), (std::vector<uint32_t>{0x10069, 0x1006A})) << "upper, then lower only after the band";
}

TEST_F(PlayerSoundsTest, TheWarningLoopSwitchesByReleaseAndRestartAndNeedsTheNodeAhead) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  r.position[2] = 0.0f;
  // The node starts at a distance of 1, inside the body radius of 2 set in SetUp, and the later
  // move to -3 takes it outside.
  nodes::Task7Node& n = test::TrackNode(test::kNodeLive | test::kNodeFirstKind, {0.0f, 0.0f, -1.0f});
  flow::TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
  Update();
  const uint32_t warning_a = r.warning_sound;
  EXPECT_EQ(CueOf(warning_a), kWarningCueA) << "within the radius behind";
  EXPECT_EQ(int32_t{r.warning_cue}, 0x1009E);
  EXPECT_EQ(korvend::test::KindChannel(effects, 6).kind, 6) << "requested while the warning is";
  // Only the node's kind changes here, so the warning goes on but wants another cue. The old voice
  // is released and the new one started within the same update.
  n.motion_block.motion_flags = test::kNodeLive;  // kind 20
  Update();
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(warning_a));
  const uint32_t warning_b = r.warning_sound;
  EXPECT_EQ(CueOf(warning_b), kWarningCueB);
  EXPECT_EQ(int32_t{r.warning_cue}, 0x1007A);
  n.position[2] = -3.0f;  // beyond the radius of 2
  Update();
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(warning_b));
  EXPECT_EQ(uint32_t{r.warning_sound}, 0u);
  n.motion_block.motion_flags = test::kNodeLive | test::kNodeKindPlusOne;  // 21: only ahead counts
  Update();
  EXPECT_EQ(uint32_t{r.warning_sound}, 0u);
  n.position[2] = 0.5f;
  Update();
  EXPECT_EQ(CueOf(r.warning_sound), kWarningCueB);
}

TEST_F(PlayerSoundsTest, TheEnergyBeepsFollowTheRatioButNotInTheCrashState) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  struct Step {
    int32_t state;
    int32_t shown;
    int32_t max;
    int32_t level;
    int32_t cue;  // of the beep playing, 0 none
  };
  // Both limits include their own value: 50 of 100 gives level 1 and 25 of 100 gives level 2. At
  // 10 of 100 the crash state still gives none, and so does a maximum of 0, where no ratio exists.
  // Level 2 uses the cue number after the slow one.
  const Step steps[] = {
      {2, 50, 100, 1, kSlowBeepCue}, {2, 25, 100, 2, kSlowBeepCue + 1}, {4, 10, 100, 0, 0},
      {2, 60, 100, 0, 0},            {2, 0, 0, 0, 0},                    {2, 40, 100, 1, kSlowBeepCue},
  };
  for (const Step& s : steps) {
    r.state = s.state;
    r.meter_shown = s.shown;
    r.meter_max = s.max;
    Update();
    EXPECT_EQ(int32_t{r.beep_level}, s.level) << s.shown << "/" << s.max << " state " << s.state;
    EXPECT_EQ(CueOf(r.beep_sound), s.cue) << s.shown << "/" << s.max << " state " << s.state;
  }
}

TEST_F(PlayerSoundsTest, TheFiveCountdownsFallOnceAFrameWithTheHitStepAndStopAtZero) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  r.play_state = kPlayInPlay | kPlayOut;  // the hit step only counts its own timers
  r.countdown = 3;
  r.sound_cooldown = 1;
  r.overlay_cooldown[0] = 2;
  r.overlay_cooldown[1] = 0;
  r.overlay_cooldown[2] = -2;
  // Both routines run in each frame: two frames take 3 to 1, where a countdown lowered by both
  // would have reached 0. A value at 0 or below is left alone, so -2 stays.
  for (int f = 0; f < 2; ++f) {
    UpdatePlayerHits(Guest(0));
    Update();
  }
  EXPECT_EQ(int32_t{r.countdown}, 1);
  EXPECT_EQ(int32_t{r.sound_cooldown}, 0);
  EXPECT_EQ(int32_t{r.overlay_cooldown[0]}, 0);
  EXPECT_EQ(int32_t{r.overlay_cooldown[1]}, 0);
  EXPECT_EQ(int32_t{r.overlay_cooldown[2]}, -2);
}

TEST_F(PlayerSoundsTest, StoppingReleasesTheHeldSlotsInOrderAndTheModesCueWhileItIsOn) {
  PlayerRecord& r = Record(0);
  StopPlayerSounds(Guest(0));
  // Without the status flag the mode's pending request must survive the stop.
  EXPECT_FALSE(korvend::test::CueDropped(kModeLoopCue));
  r.flags = kPlayerStatus;
  StopPlayerSounds(Guest(0));
  EXPECT_TRUE(korvend::test::CueDropped(kModeLoopCue)) << "even without a loop entry";
  std::vector<uint32_t> voices;
  // Each field gets a voice with its own cue number, counted up by the voices made so far, so one
  // left out of the release would show by itself. The status flag is still set from the step
  // above.
  for (be_u32* slot : {&r.engine_sound, &r.warning_sound, &r.special_sound, &r.beep_sound, &r.knock_sound}) {
    *slot = korvend::test::HeldCueVoice(0x10990 + static_cast<int32_t>(voices.size()));
    voices.push_back(*slot);
  }
  StopPlayerSounds(Guest(0));
  for (const uint32_t voice : voices) EXPECT_TRUE(korvend::test::ReleasedHeldVoice(voice)) << voice;
  for (const uint32_t slot : {r.engine_sound.get(), r.warning_sound.get(), r.special_sound.get(), r.beep_sound.get(),
                              r.knock_sound.get()}) {
    EXPECT_EQ(slot, 0u);
  }
}

}  // namespace
}  // namespace korvend::player
