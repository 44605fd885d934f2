// The stage script: the fade window and the end of the demo stage, the end
// request's fade, the figure show's key frames, the scene-layer show's end.

#include "tests/game/stage/stage_director_fixture.h"

#include "game/stage/figure_timeline_keys.h"
#include "game/stage/stage_script.h"
#include "game/audio/image_constants_streams.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <utility>

namespace korvend::stage::test {
namespace {

// Music on slot 0 as with the save's scene flag set (the director refuses
// sounds without it).
void PlayMusicAnyway() {
  audio::gSoundPlayer->flags = 0u;
  ASSERT_EQ(audio::RestartMusic(1), 1u);
  ASSERT_EQ(audio::gSoundPlayer->music_slot, 0);
}

// The music let go and slot 0 fading out over `frames` to its stop.
bool MusicFadedOut(int32_t frames) {
  return audio::gSoundPlayer->music_slot == -1 && korvend::test::SlotFadesOut(0) &&
         int32_t{korvend::test::SoundSlotAt(0).fade_length} == static_cast<int32_t>(*audio::kFadeTimeFactor * static_cast<float>(frames));
}

TEST_F(StageDirectorTest, DemoStageFadesFifteenFramesBeforeItsEndAndTheLimitEndsIt) {
  *kDemoStageDuration = 100.0f / 60.0f;  // E = 100
  Start(1);
  PlayMusicAnyway();
  int32_t faded_at = 0;
  int32_t frames = 0;
  bool music_faded = false;
  while (Alive() && frames < 200) {
    Update();
    ++frames;
    if (faded_at == 0 && Work().script_phase == kScriptPhaseFading) {
      faded_at = Work().frame_counter;
      music_faded = MusicFadedOut(kClosingFadeFrames);
    }
  }
  EXPECT_EQ(faded_at, 85);
  EXPECT_TRUE(music_faded) << "the music fades with the script";
  // The limit of 16 set at 85 ends it at 100, before the script's own end at 101.
  EXPECT_EQ(frames, 100);
}

TEST_F(StageDirectorTest, AnEndRequestStartsTheFadeOnceWithItsLimit) {
  Start(1);
  for (int i = 0; i < 10; ++i) Update();
  ASSERT_EQ(Work().frame_counter.get(), 10);
  PlayMusicAnyway();
  RequestStageDirectorEnd(30);
  Update();
  EXPECT_EQ(Work().script_phase.get(), kScriptPhaseFading);
  EXPECT_EQ(Work().frame_limit.get(), 30);
  EXPECT_EQ(Work().limit_counter.get(), 1) << "armed by the fade, counted in the same frame";
  EXPECT_TRUE(MusicFadedOut(30));
  RequestStageDirectorEnd(30);
  EXPECT_EQ(UpdatesUntilEnded(100), 30);
}

TEST_F(StageDirectorTest, SceneLayerShowWithoutAModeEndsOnItsFirstRun) {
  Start(0);
  StageDirectorWork& work = Work();
  work.frame_counter = 1;
  EXPECT_TRUE(RunStageScript(work)) << "no scene layer runs a mode";
}

TEST_F(StageDirectorTest, FigureKeysFireOnceOnTheirExactFrames) {
  Start(2);
  StageDirectorWork& work = Work();
  ASSERT_EQ(work.startup_state.get(), kFigureShow);
  gFourthFigurePlacement->filled = 0;
  const std::pair<int32_t, std::vector<uint32_t>> keys[] = {
      {29, {}},
      {30, {0x10118}},
      {120, {0x10092}},
      {165, {}},
      {564, {}},
      {574, {}},
      {620, {0x1009F}},
      {930, {0x10092, 0x10023}},
      {1220, {}},
      {3030, {0x1009F}},
      {3250, {0x10119}},
  };
  for (const auto& [frame, sounds] : keys) {
    SCOPED_TRACE(frame);
    korvend::test::ResetCueRequests();
    work.frame_counter = frame;
    RunStageScript(work);
    EXPECT_EQ(Sounds(), sounds);
    if (frame == 930) {
      EXPECT_EQ(gFourthFigurePlacement->filled, 1);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gFourthFigurePlacement->position[i].get(), (*kFourthFigurePosition)[i].get());
      }
    }
  }
  // The frame counter only rises: a key between two runs is not replayed.
  korvend::test::ResetCueRequests();
  work.frame_counter = 31;
  RunStageScript(work);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(RunStageScript(work)) << "the show lasts until its duration";
  work.frame_counter = 3300;
  EXPECT_TRUE(RunStageScript(work));
}

TEST_F(StageDirectorTest, EveryTimelineKeyNamesANodeOfTheShowAndFramesRise) {
  for (int32_t t = 0; t < kFigureTimelineCount; ++t) {
    SCOPED_TRACE(t);
    int32_t last = 0;
    for (const TimelineKey& key : FigureTimeline(t)) {
      EXPECT_GT(key.frame, last);
      last = key.frame;
      const bool names_node = key.action != TimelineAction::kSwitch && key.action != TimelineAction::kLeave &&
                              key.action != TimelineAction::kPause && key.action != TimelineAction::kResume;
      if (names_node) {
        EXPECT_NE(ShowNodeName(key.node), 0u) << key.frame;
      }
    }
    EXPECT_LE(last, 3250);
  }
}

}  // namespace
}  // namespace korvend::stage::test
