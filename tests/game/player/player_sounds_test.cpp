// The player's sounds as frame sequences over the sound calls' recorders:
// the special-mode loop and the engine level, the engine loop with its
// pitch, volume and pan, the lever-end latch, the tracked node's warning,
// the energy beeps, the countdowns, and the release of every slot.

#include "game/audio/counted_sounds.h"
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

#include <cmath>
#include <limits>
#include <vector>
#include "tests/support/cue_requests.h"

namespace korvend::player {
namespace {

constexpr uint32_t kEngineEntry = 0x1000;
constexpr uint32_t kSpecialEntry = 0x2000;
constexpr uint32_t kWarningEntryA = 0x3000;
constexpr uint32_t kWarningEntryB = 0x3100;
constexpr int32_t kModeLoopCue = 0x10070;  // the special mode's loop, stopped by id
constexpr uint32_t kBeepEntry = 0x4000;

class PlayerSoundsTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    korvend::test::ResetCueRequests();
    audio::ClearCountedSounds();
    audio::ClearObjectSoundCalls();
    audio::ClearSoundEntryCalls();
    korvend::test::ResetCueRequests();
    korvend::test::PendCue(kModeLoopCue);
    for (uint32_t cue : {300u, 302u}) audio::SetCountedSoundAnswerFor(cue, kEngineEntry);
    audio::SetCountedSoundAnswerFor(0x100B8, kSpecialEntry);
    audio::SetCountedSoundAnswerFor(0x1009E, kWarningEntryA);
    audio::SetCountedSoundAnswerFor(0x1007A, kWarningEntryB);
    audio::SetCountedSoundAnswerFor(0x1006B, kBeepEntry);
    audio::SetCountedSoundAnswerFor(0x1006C, kBeepEntry + 1);
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      PlayerRecord& r = Record(i);
      r.state = 2;
      r.play_state = kPlayInPlay;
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
  void TearDown() override {
    audio::ClearCountedSounds();
    PlayerStageFixture::TearDown();
  }
  static void Update(int i = 0) { UpdatePlayerSounds(Guest(i)); }
  static std::vector<uint32_t> Started() {
    std::vector<uint32_t> out;
    for (const audio::CountedSoundCall& c : audio::CountedSoundCalls()) {
      if (c.started) out.push_back(c.target);
    }
    return out;
  }
  static std::vector<uint32_t> Released() {
    std::vector<uint32_t> out;
    for (const audio::ObjectSoundCall& c : audio::ObjectSoundCalls()) {
      if (c.released) out.push_back(c.handle);
    }
    return out;
  }
  static std::vector<uint32_t> Cues() {
    std::vector<uint32_t> out;
    for (uint32_t played : korvend::test::PlayedCues()) out.push_back(played);
    return out;
  }
  static std::vector<int32_t> Rates() {
    std::vector<int32_t> out;
    for (const audio::SoundEntryCall& c : audio::GetSoundEntryCalls()) {
      if (!c.pan) out.push_back(c.rate);
    }
    return out;
  }
  static int32_t Pans() {
    int32_t n = 0;
    for (const audio::SoundEntryCall& c : audio::GetSoundEntryCalls()) n += c.pan ? 1 : 0;
    return n;
  }
  static void ForgetCalls() {
    korvend::test::ResetCueRequests();
    audio::ClearObjectSoundCalls();
    audio::ClearSoundEntryCalls();
  }
};

TEST_F(PlayerSoundsTest, SpecialModeSilencesTheEngineAndItsLoopEndsInTheModesLastUpdate) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal | kPlayerTopFlag;
  Update();
  EXPECT_EQ(Started(), std::vector<uint32_t>{300});
  EXPECT_EQ(uint32_t{r.engine_sound}, kEngineEntry);

  // Special mode through its own routine, which runs first in an update.
  tasks::gGameClock->rate = 1.0f;
  tasks::gPadInputModule->states[0].held = 0x400;
  r.fill_level = 1.0f;
  audio::ClearCountedSounds();
  audio::SetCountedSoundAnswerFor(0x100B8, kSpecialEntry);
  UpdatePlayerSpecialMode(Guest(0));
  Update();
  EXPECT_EQ(uint32_t{r.special_sound}, kSpecialEntry);
  EXPECT_EQ(float{r.engine_level}, 0.0f);
  UpdatePlayerSpecialMode(Guest(0));
  Update();
  EXPECT_EQ(Started(), std::vector<uint32_t>{0x100B8}) << "started once";

  r.fill_level = 0.001f;  // the next update empties it
  UpdatePlayerSpecialMode(Guest(0));
  ASSERT_EQ(r.flags & kPlayerStatus, 0u);
  Update();
  EXPECT_EQ(Released(), std::vector<uint32_t>{kSpecialEntry});
  EXPECT_EQ(uint32_t{r.special_sound}, 0u);
  const float rate = *kEngineVolumeSmoothing;
  EXPECT_EQ(float{r.engine_level}, std::fmaf(1.0f * *kEngineVolumeFactor, rate, 0.0f)) << "climbing back";
  tasks::gPadInputModule->states[0].held = 0u;
}

TEST_F(PlayerSoundsTest, ARefusedEntryLeavesTheSlotEmptyAndIsAskedForAgain) {
  audio::ClearCountedSounds();
  audio::gSoundPlayer->flags = uint32_t{audio::gSoundPlayer->flags} | audio::kSoundRefusing;  // every start refused
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal | kPlayerStatus;
  Update();
  Update();
  EXPECT_EQ(Started(), (std::vector<uint32_t>{0x100B8, 300, 0x100B8, 300}));
  EXPECT_EQ(uint32_t{r.engine_sound}, 0u);
  EXPECT_EQ(uint32_t{r.special_sound}, 0u);
  EXPECT_TRUE(Rates().empty()) << "nothing is sent to no entry";
}

TEST_F(PlayerSoundsTest, ThePitchFollowsTheLeverAndIsSentOnlyOnChange) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  struct Step {
    float lever;
    int32_t pitch;
  };
  for (const Step s : {Step{-1.0f, 0}, Step{-1.0f, 0}, Step{0.0f, 100}, Step{0.5f, 150}, Step{1.0f, 200}}) {
    r.speed_factor = s.lever;
    Update();
    EXPECT_EQ(int32_t{r.engine_pitch}, s.pitch) << s.lever;
  }
  EXPECT_EQ(Rates(), (std::vector<int32_t>{0, 100, 150, 200}));
}

TEST_F(PlayerSoundsTest, APitchBelowZeroIsZeroAndAboveTheTopIs255) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  struct Step {
    float lever;
    int32_t pitch;
  };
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
    audio::ClearCountedSounds();
    audio::SetCountedSoundAnswerFor(record == 0 ? 300 : 302, kEngineEntry);
    ForgetCalls();
    Update(record);
    ASSERT_EQ(audio::CountedSoundCalls().size(), 1u);
    EXPECT_EQ(audio::CountedSoundCalls()[0].target, record == 0 ? 300u : 302u);
    EXPECT_EQ(audio::CountedSoundCalls()[0].volume, 1.0f) << "started at the level";
    EXPECT_EQ(audio::CountedSoundCalls().size(), 1u) << "level 1 unchanged: no volume call";
    r.engine_level = 0.5f;
    Update(record);
    ASSERT_EQ(audio::CountedSoundCalls().size(), 2u);
    EXPECT_FALSE(audio::CountedSoundCalls()[1].started);
    EXPECT_EQ(audio::CountedSoundCalls()[1].volume, std::fmaf(1.0f - 0.5f, *kEngineVolumeSmoothing, 0.5f));
    r.engine_level = std::numeric_limits<float>::quiet_NaN();
    Update(record);
    EXPECT_EQ(audio::CountedSoundCalls().size(), 3u) << "NaN counts as a change";
    EXPECT_EQ(Pans(), record == 0 ? 0 : 3);
    if (record == 1) {
      const audio::SoundEntryCall& pan = audio::GetSoundEntryCalls().back();
      EXPECT_EQ(pan.x, 1.0f) << "clamped";
      EXPECT_EQ(pan.z, -4.0f * *kSoundPanScale);
    }
  }
}

TEST_F(PlayerSoundsTest, OutsideFlightAndInTheSilentResultModeTheEngineIsReleased) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  Update();
  ASSERT_EQ(uint32_t{r.engine_sound}, kEngineEntry);
  r.result_mode = 4;
  Update();
  EXPECT_EQ(Released(), std::vector<uint32_t>{kEngineEntry});
  r.result_mode = 0;
  r.state = 4;  // the crash: a lower target
  r.engine_level = 1.0f;
  Update();
  EXPECT_EQ(float{r.engine_level}, std::fmaf(*kEngineCrashVolume * *kEngineVolumeFactor - 1.0f,
                                             *kEngineVolumeSmoothing, 1.0f));
  r.state = 5;
  Update();
  EXPECT_EQ(Released(), (std::vector<uint32_t>{kEngineEntry, kEngineEntry}));
}

TEST_F(PlayerSoundsTest, EachLeverEndCuesOncePerVisitAndTheLatchReArmsOnlyNearTheMiddle) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  const float band = *kLeverRearmBand;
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
  nodes::Task7Node& n = test::TrackNode(test::kNodeLive | test::kNodeFirstKind, {0.0f, 0.0f, -1.0f});
  flow::TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
  Update();
  EXPECT_EQ(uint32_t{r.warning_sound}, kWarningEntryA) << "within the radius behind";
  EXPECT_EQ(int32_t{r.warning_cue}, 0x1009E);
  EXPECT_EQ(korvend::test::KindChannel(effects, 6).kind, 6) << "requested while the warning is";
  n.motion_block.motion_flags = test::kNodeLive;  // kind 20
  ForgetCalls();
  Update();
  EXPECT_EQ(Released(), std::vector<uint32_t>{kWarningEntryA});
  EXPECT_EQ(uint32_t{r.warning_sound}, kWarningEntryB);
  EXPECT_EQ(int32_t{r.warning_cue}, 0x1007A);
  n.position[2] = -3.0f;  // beyond the radius of 2
  ForgetCalls();
  Update();
  EXPECT_EQ(Released(), std::vector<uint32_t>{kWarningEntryB});
  EXPECT_EQ(uint32_t{r.warning_sound}, 0u);
  n.motion_block.motion_flags = test::kNodeLive | test::kNodeKindPlusOne;  // 21: only ahead counts
  Update();
  EXPECT_EQ(uint32_t{r.warning_sound}, 0u);
  n.position[2] = 0.5f;
  Update();
  EXPECT_EQ(uint32_t{r.warning_sound}, kWarningEntryB);
}

TEST_F(PlayerSoundsTest, TheEnergyBeepsFollowTheRatioButNotInTheCrashState) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal;
  struct Step {
    int32_t state;
    int32_t shown;
    int32_t max;
    int32_t level;
    uint32_t slot;
  };
  const Step steps[] = {
      {2, 50, 100, 1, kBeepEntry},  {2, 25, 100, 2, kBeepEntry + 1}, {4, 10, 100, 0, 0u},
      {2, 60, 100, 0, 0u},          {2, 0, 0, 0, 0u},                 {2, 40, 100, 1, kBeepEntry},
  };
  for (const Step& s : steps) {
    r.state = s.state;
    r.meter_shown = s.shown;
    r.meter_max = s.max;
    Update();
    EXPECT_EQ(int32_t{r.beep_level}, s.level) << s.shown << "/" << s.max << " state " << s.state;
    EXPECT_EQ(uint32_t{r.beep_sound}, s.slot) << s.shown << "/" << s.max << " state " << s.state;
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
  EXPECT_TRUE(Released().empty());
  EXPECT_FALSE(korvend::test::CueDropped(kModeLoopCue));
  r.flags = kPlayerStatus;
  StopPlayerSounds(Guest(0));
  EXPECT_TRUE(Released().empty());
  EXPECT_TRUE(korvend::test::CueDropped(kModeLoopCue)) << "even without a loop entry";
  r.engine_sound = 1;
  r.warning_sound = 2;
  r.special_sound = 3;
  r.beep_sound = 4;
  r.knock_sound = 5;
  StopPlayerSounds(Guest(0));
  EXPECT_EQ(Released(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  for (const uint32_t slot : {r.engine_sound.get(), r.warning_sound.get(), r.special_sound.get(), r.beep_sound.get(),
                              r.knock_sound.get()}) {
    EXPECT_EQ(slot, 0u);
  }
}

}  // namespace
}  // namespace korvend::player
