// Task 46's sequences called step by step: the intro by player type and game
// flags, the stage clear's activities, the music rules, and the ending's
// steps with its fall-throughs and its one fade.

#include "tests/game/stage_events/stage_event_fixture.h"

#include "game/core/app_state.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "tests/support/keyed_activities.h"
#include "game/settings/settings_records.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/stage_ending.h"
#include "game/stage_events/stage_intro_clear.h"
#include "game/stage_events/stage_music.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_record.h"
#include "game/audio/image_constants_streams.h"
#include "tests/support/music_slots.h"

#include <optional>
#include <string>

namespace korvend::stage_events::test {
namespace {


// Each idle slice the hook is given passes that much time on the test's clock.
int32_t gIdleSlices = 0;
// Time moves only when CountIdleSlice adds to it, so a wait measured on this clock depends on the
// idle hook and not on how fast the machine runs.
int64_t gClock = 0;
int64_t TestClock() { return gClock; }
int32_t CountIdleSlice(uint32_t slice) {
  ++gIdleSlices;
  // Without this step the clock would stand still, and a loop waiting for a later time would not
  // end.
  gClock += slice;
  return 0;
}
// The frame timer holds its idle hook as a guest address, so the host function has to be entered
// in a guest function table before it can be reached that way.
constexpr GuestFunctionDef kSequenceFunctions[] = {GUEST_FUNCTION(CountIdleSlice)};

class StageEventSequenceTest : public StageEventFixture {
 protected:
  static void SetUpTestSuite() {
    StageEventFixture::SetUpTestSuite();
    // The ending tests inherit this set-up, so it runs once per suite. The static table is built
    // the first time and outlives the call that installs it.
    static const GuestFunctionTable table = TitleFunctionsWith(kSequenceFunctions);
    InstallGuestFunctionTable(table);
  }
  void TearDown() override {
    // The hook, the time source and the pass index are globals that the slowed clear test changes.
    // Left in place, they would slow later tests or run them on a clock that stands still.
    tasks::gFrameTimer->idle_hook = 0;
    tasks::SetFrameTimeSource(nullptr);
    tasks::gTaskManager->pass_index = 0;
    StageEventFixture::TearDown();
  }
  void SetUp() override {
    StageEventFixture::SetUp();
    // Has to follow the base set-up, which resets the status that holds this field.
    S().music_table = StageMusicTable.address();
  }
  static void Player(int32_t type, int32_t id) {
    // An id above 0 selects record 1, any other id record 0. The type goes into the same record
    // that becomes current, so the two cannot disagree.
    player::PlayerRecordAt(id > 0 ? 1 : 0)->type = type;
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(id > 0 ? 1 : 0));
  }
  // The active user owns block A, loaded, with no award yet; the main game's
  // play mode with the front end inactive, or not.
  static void AwardsOpen(bool front_end_inactive) {
    *core::gActivePadIndex = 0;
    // Matches the pad index of 0 set above, which makes the active user the owner of block A.
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsState->a_loaded = 1;
    settings::gSettingsBlockA->award_bits = 0u;
    app_modes::gAppModeRecord->current_mode = front_end_inactive ? 7 : 0;
    *ui::gFrontEndMode = 0;
  }
  static uint32_t Awards() { return settings::gSettingsBlockA->award_bits; }
};

TEST_F(StageEventSequenceTest, TheIntroPlaysItsPartsByTypeAndFlags) {
  struct Case {
    std::string what;
    int32_t type, id;
    uint32_t flags;
    int32_t first, second;  // 0: not started
  };
  // With types 0 to 2 the first part is 28 plus the type and the second 31 plus the type, so type
  // 2 gives 30 and 33. Type 7 falls back to type 0. Flag 23 together with an id changes the second
  // part alone, from 32 to 35.
  const Case cases[] = {
      {"type 0", 0, 0, 0, 28, 31},
      {"type 2", 2, 0, 0, 30, 33},
      {"another type plays type 0's", 7, 0, 0, 28, 31},
      {"flag 23 without an id", 1, 0, flow::kGameFlagRosterPlay, 29, 32},
      {"flag 23 with an id", 1, 1, flow::kGameFlagRosterPlay, 29, 35},
      {"an id without flag 23", 1, 1, 0, 29, 32},
      {"flag 22 ends after the first part", 0, 0, flow::kGameFlag22, 28, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetStageEventStatus();
    Player(c.type, c.id);
    flow::gGameState->flags = c.flags;
    EXPECT_EQ(RunStageIntro(Status()), 0u);
    // Reading the mode this way also clears it and marks the layer idle, so the next call finds
    // the first part over and moves on.
    EXPECT_EQ(TakeLayerMode(), c.first);
    EXPECT_EQ(S().banner_state, 0);
    const uint32_t over = RunStageIntro(Status());
    EXPECT_EQ(S().banner_state, 1);
    EXPECT_EQ(over, c.second == 0 ? 1u : 0u);
    EXPECT_EQ(S().intro_message_step, c.second == 0 ? 0 : 1);
    // With flag 22 the second call has already returned 1 and started nothing, so there is no
    // second part to take.
    if (c.second == 0) continue;
    EXPECT_EQ(TakeLayerMode(), c.second);
    EXPECT_EQ(RunStageIntro(Status()), 1u);
    EXPECT_EQ(S().mode_step, 3);
  }
}

TEST_F(StageEventSequenceTest, TheIntroPassesAtOnceInFrontEndModeThreeOrWithoutASceneLayer) {
  *ui::gFrontEndMode = 3;
  // A layer is present and idle here, so it is front-end mode 3 that lets the intro pass, not the
  // lack of a layer.
  Layer();
  EXPECT_EQ(RunStageIntro(Status()), 1u);
  EXPECT_EQ(LayerMode(), 0) << "no sequence started";
  EXPECT_EQ(S().banner_state, 1);

  ResetStageEventStatus();
  *ui::gFrontEndMode = 0;
  *stage::gSceneLayerTask = 0u;
  // With no layer there is nothing to wait for, so the steps fall through one another until the
  // end test returns 1.
  EXPECT_EQ(RunStageIntro(Status()), 1u) << "both parts and the end test in one call";
  EXPECT_EQ(S().mode_step, 3);
  EXPECT_EQ(S().intro_message_step, 1);
}

TEST_F(StageEventSequenceTest, TheStageClearStartsItsActivityByStage) {
  struct Case {
    int32_t stage, type, layer_mode;
    uint32_t activity;
  };
  // The layer mode is 24 plus the player's type, whatever the stage. The stage picks the activity:
  // 1 for stages 3 and 5, 2 for stages 13 and 14.
  for (const Case& c : {Case{5, 0, 24, 1}, Case{13, 1, 25, 2}, Case{14, 2, 26, 2}, Case{3, 0, 24, 1}}) {
    SCOPED_TRACE(c.stage);
    ResetStageEventStatus();
    S().stage = c.stage;
    Player(c.type, 0);
    korvend::test::CreateKeyedActivitiesNow();
    EXPECT_EQ(RunStageClear(Status()), 0u);
    EXPECT_EQ(LayerMode(), c.layer_mode);
    EXPECT_TRUE(figures::GetTask47EntryFlags(c.activity).has_value());
    // The keys are 1 and 2, so 3 minus the expected key is the other one, which must not have been
    // started.
    EXPECT_FALSE(figures::GetTask47EntryFlags(3u - c.activity).has_value());
    FinishLayer();
    EXPECT_EQ(RunStageClear(Status()), 1u);
  }
}

TEST_F(StageEventSequenceTest, TheClearAwardsItsBitByStageOnlyWithTheFrontEndInactive) {
  struct Case {
    int32_t stage;
    bool inactive;
    uint32_t awards;
  };
  // Stage 5 gives bit 3, stages 13 and 14 share bit 4, and stage 3 gives none. The last row
  // repeats stage 5 outside application mode 7 and expects nothing.
  for (const Case& c : {Case{5, true, 1u << 3}, Case{13, true, 1u << 4}, Case{14, true, 1u << 4}, Case{3, true, 0u},
                        Case{5, false, 0u}}) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.inactive);
    ResetStageEventStatus();
    AwardsOpen(c.inactive);
    S().stage = c.stage;
    RunStageClear(Status());
    EXPECT_EQ(Awards(), c.awards);
  }
}

TEST_F(StageEventSequenceTest, TheClearPlaysSlowedOnlyInAFramesFirstTwoPasses) {
  // Step 1 with mode 24 set is a clear already under way, so the calls below return 0 and the idle
  // slices are all that differs between passes.
  S().mode_step = 1;
  stage::SetSceneLayerMode(24);
  tasks::gFrameTimer->idle_hook = GuestAddressOf<&CountIdleSlice>();
  tasks::SetFrameTimeSource(&TestClock);
  for (int32_t pass : {0, 1, 2, 3}) {
    gIdleSlices = 0;
    tasks::gTaskManager->pass_index = pass;
    EXPECT_EQ(RunStageClear(Status()), 0u);
    // Passes 0 and 1 must idle at least once and passes 2 and 3 not at all. The number of slices
    // is left open.
    EXPECT_EQ(gIdleSlices > 0, pass < 2) << "pass " << pass;
  }
}

TEST_F(StageEventSequenceTest, TheFirstFrameTrackFollowsTheMusicRules) {
  const int32_t word3 = (*StageMusicTable)[3].get();
  const int32_t word7 = (*StageMusicTable)[7].get();
  // The stage 5 cases rest on that stage having no track of its own. If the table gave it one,
  // they would no longer test the borrowing rules.
  ASSERT_EQ((*StageMusicTable)[5].get(), -1);
  struct Case {
    std::string what;
    int32_t stage, front_end, app_mode;
    uint8_t picked;
    bool scene_flag;
    std::vector<int32_t> restarts;
  };
  // An expected list holding -1 means a restart that asks for no track; an empty list means no
  // restart at all. Picked level 2 leads to rows[1], whose stage is 7, so the level counts from 1.
  // Levels 0 and 40 have no row and end in -1.
  const Case cases[] = {
      {"the stage's own", 2, 0, 0, 0, false, {(*StageMusicTable)[2].get()}},
      {"stage 5 borrows word 3 in the link mode", 5, 3, 0, 0, false, {word3}},
      {"else the picked level's stage", 5, 0, 0, 2, false, {word7}},
      {"else none", 5, 0, 0, 0, false, {-1}},
      {"stage playback without the scene flag", 2, 0, 4, 0, false, {}},
      {"a picked level outside the block", 5, 0, 0, 40, false, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the list of started tracks, so the comparison below sees this case's restarts and no
    // earlier ones.
    korvend::test::ResetMusic();
    S().flags = StageEventFlag::FirstUpdate;
    S().stage = c.stage;
    S().progress.completed = c.picked;
    S().progress.rows[1].stage = 7;
    *ui::gFrontEndMode = c.front_end;
    app_modes::gAppModeRecord->current_mode = c.app_mode;
    UpdateStageMusic(Status());
    EXPECT_EQ(korvend::test::MusicStarted(), c.restarts);
  }
}

TEST_F(StageEventSequenceTest, ACommitSwitchesToTheNewTrackUnlessItPlaysOrIsNone) {
  S().flags = StageEventFlag::Committed;
  S().stage = 1;
  const int32_t track = (*StageMusicTable)[1].get();
  UpdateStageMusic(Status());
  EXPECT_EQ(audio::GetMusicCategory(), track);
  EXPECT_EQ(uint32_t{korvend::test::SoundSlotAt(0).flags} & audio::kSlotFading, audio::kSlotFading) << "faded in";
  // A marker put in place of the last started number. A switch would overwrite it, so finding it
  // unchanged after the three updates shows that none took place.
  constexpr int32_t kNoNewStart = 0x7777;
  audio::gSoundSlotSystem->last_number = kNoNewStart;
  UpdateStageMusic(Status());
  // Stage 1 was repeated above while its track played. Stage 5 has -1 in the table, and 99 is
  // treated the same way, so the current track goes on.
  S().stage = 5;
  UpdateStageMusic(Status());
  S().stage = 99;
  UpdateStageMusic(Status());
  EXPECT_EQ(audio::GetMusicCategory(), track);
  EXPECT_EQ(korvend::test::LastStartedStream(), kNoNewStart) << "no switch";
}

TEST_F(StageEventSequenceTest, TheVolumeStepElevenWinsOverTheStatusFlag) {
  player::PlayerRecordAt(0)->flags = 0x04000000u;
  UpdateStageMusic(Status());
  EXPECT_EQ(float{audio::gSoundPlayer->music_volume}, float{*kStatusMusicVolume});
  // The player's flag is still set, so both rules apply and step 11 has to win. Clearing both
  // afterwards brings the default back, which shows that the volume is worked out afresh in each
  // update.
  flow::gGameState->step = 11;
  UpdateStageMusic(Status());
  EXPECT_EQ(float{audio::gSoundPlayer->music_volume}, float{*kStep11MusicVolume});
  player::PlayerRecordAt(0)->flags = 0u;
  flow::gGameState->step = 0;
  UpdateStageMusic(Status());
  EXPECT_EQ(float{audio::gSoundPlayer->music_volume}, float{*kDefaultMusicVolume});
}

class StageEndingTest : public StageEventSequenceTest {
 protected:
  void SetUp() override {
    StageEventSequenceTest::SetUp();
    // Step 0 is neither 9 nor 13, the steps at which the ending reports, so a test that ignores
    // the flow sees no reports.
    FlowAt(0, 0);
  }
  static uint32_t Run() { return RunStageEnding(Status()); }
  // The game flow's current and requested step, with no report counted.
  static void FlowAt(int32_t step, int32_t requested) {
    flow::gGameState->step = step;
    flow::gGameState->requested_step = requested;
    flow::gGameState->done_count = 0;
  }
  static int32_t Reports() { return flow::gGameState->done_count.get(); }
};

TEST_F(StageEndingTest, TheLeadInPlaysItsSoundOnTheDelaysLastCall) {
  const int32_t delay = tasks::ScaleByFrameFactorToInt(*kEndingLeadInDelay);
  // A delay of 1 would leave the loop below without a call, and the silent part of the lead-in
  // would go untested.
  ASSERT_GT(delay, 1);
  // The first delay - 1 calls are silent and stay in step 1. The call after the loop is the last
  // of the delay: it plays the sound and moves to step 2.
  for (int32_t n = 1; n < delay; ++n) ASSERT_EQ(Run(), 0u);
  EXPECT_TRUE(korvend::test::PlayedCues().empty());
  EXPECT_EQ(S().mode_step, 1);
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(korvend::test::PlayedCues(), std::vector<uint32_t>{0x100D3});
  EXPECT_EQ(S().mode_step, 2) << "the lead-in animation plays";
  EXPECT_NE(S().intro_object.address(), 0u);
}

TEST_F(StageEndingTest, StepsTwentyToTwentyTwoRunInTheCallThatSeesTheResultDone) {
  struct Case {
    int32_t variant, type;
    uint8_t byte_h;
    int32_t main_mode, closing_mode;
    std::vector<int32_t> fades;
  };
  // Where a sequence plays, the closing mode is the main one plus 3, as in 40 and 43 or 54 and 57.
  // Type 7 has no sequence here, although the intro gives it type 0's. The fades are checked by
  // their last entry: 9 in the first row, and no track in the others.
  const Case cases[] = {
      {0, 0, 0, 40, 43, {-1, 9}}, {0, 2, 1, 42, 45, {}}, {1, 1, 0, 47, 50, {}},
      {2, 2, 0, 54, 57, {}},      {2, 7, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.type << " " << int{c.byte_h});
    ResetStageEventStatus();
    korvend::test::ResetCueRequests();
    korvend::test::ResetMusic();
    S().end_result = c.variant;
    flow::gGameState->byte_h = c.byte_h;
    Player(c.type, 0);
    S().mode_step = 10;  // the lead-in is over
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(S().result_show_state, 1);
    EXPECT_EQ(S().mode_step, 11) << "waits for the result screen";
    // Written by hand in place of running the result show, whose state 3 means done. The next call
    // then goes from step 11 through the main sequence's start without returning in between.
    S().result_show_state = 3;
    EXPECT_EQ(Run(), 0u);
    EXPECT_TRUE(Has(StageEventFlag::SequenceFinished));
    EXPECT_EQ(TakeLayerMode(), c.main_mode);
    // A main mode of 0 leaves the layer idle, so the wait in step 22 is over at once and the same
    // call reaches 23.
    if (c.main_mode == 0) {
      EXPECT_EQ(S().mode_step, 23) << "no sequence plays: the closing one starts at once";
    } else {
      EXPECT_EQ(S().mode_step, 22);
      EXPECT_EQ(Run(), 0u);
      EXPECT_EQ(TakeLayerMode(), c.closing_mode);
      EXPECT_EQ(S().mode_step, 23);
    }
    EXPECT_EQ(audio::GetMusicCategory(), c.fades.empty() ? -1 : c.fades.back()) << "the last crossfade plays";
    EXPECT_EQ(Run(), 1u) << "the layer is done: the closing ends";
    EXPECT_EQ(S().mode_step, 25);
    // Called again after its end, the ending keeps returning 1 and does not start over.
    EXPECT_EQ(Run(), 1u);
  }
}

// The main sequence starts task 47's score rank (key 5), which runs until
// the closing sequence marks it to end.
TEST_F(StageEndingTest, TheMainSequenceStartsTheScoreRankAndTheClosingMarksIt) {
  constexpr int32_t kScoreRank = 5;
  korvend::test::CreateKeyedActivitiesNow();
  Player(0, 0);
  S().mode_step = 10;
  EXPECT_EQ(Run(), 0u);
  EXPECT_FALSE(figures::GetTask47EntryFlags(kScoreRank).has_value()) << "not while the result screen runs";
  S().result_show_state = 3;
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(S().mode_step, 22);
  const std::optional<uint8_t> flags = figures::GetTask47EntryFlags(kScoreRank);
  ASSERT_TRUE(flags.has_value()) << "the score rank runs";
  EXPECT_EQ(figures::IsTask47EntryDone(kScoreRank), 0u);
  // Marks the main sequence as played, which lets the next call start the closing.
  EXPECT_EQ(TakeLayerMode(), 40);
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(S().mode_step, 23);
  EXPECT_EQ(figures::IsTask47EntryDone(kScoreRank), 1u) << "the closing marks it to end";
}

TEST_F(StageEndingTest, TheEndingAwardsTheBitOfThePlayersType) {
  struct Case {
    int32_t type;
    bool inactive;
    uint32_t awards;
  };
  // The bit is 5 plus the type, so type 2 gives bit 7. Type 7 falls outside and gets nothing, as
  // does type 1 when the front end is not inactive.
  for (const Case& c : {Case{0, true, 1u << 5}, Case{1, true, 1u << 6}, Case{2, true, 1u << 7}, Case{7, true, 0u},
                        Case{1, false, 0u}}) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.inactive);
    ResetStageEventStatus();
    AwardsOpen(c.inactive);
    Player(c.type, 0);
    // Enters at the main sequence directly, past the lead-in and the result show, so the award
    // does not depend on either.
    S().mode_step = 20;
    Run();
    EXPECT_EQ(Awards(), c.awards);
  }
}

// Sequences that end at once bring the closing while the flow still
// requests step 9: its report waits until the flow stands at step 13, since a
// count made before the switch is cleared by it.
TEST_F(StageEndingTest, TheClosingReportWaitsForTheFlowToStandAtStepThirteen) {
  FlowAt(9, 9);
  S().mode_step = 20;
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(Reports(), 1) << "the main sequence's report of step 9";
  EXPECT_EQ(TakeLayerMode(), 40);
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(TakeLayerMode(), 43);
  EXPECT_EQ(S().mode_step, 23);
  // The ending returns 1 here while its report is still owed. Its caller has to go on calling it
  // in step 25, or the report at step 13 would never be made.
  EXPECT_EQ(Run(), 1u);
  EXPECT_EQ(S().mode_step, 25) << "the ending is over before the flow gets to step 13";
  EXPECT_EQ(Reports(), 1) << "step 13 is not requested yet";
  flow::gGameState->requested_step = 13;
  EXPECT_EQ(Run(), 1u);
  EXPECT_EQ(Reports(), 1) << "requested but not switched to: the switch would clear the count";
  // This also sets the count to 0, as the real switch would, so the 1 found next is a new report
  // and not the one from step 9.
  FlowAt(13, 13);
  EXPECT_EQ(Run(), 1u);
  EXPECT_EQ(Reports(), 1) << "the report is made at step 13";
  for (int n = 0; n < 3; ++n) Run();
  EXPECT_EQ(Reports(), 1) << "and only once";
}

TEST_F(StageEndingTest, WithStepThirteenCurrentTheClosingReportsInTheCallThatStartsIt) {
  FlowAt(13, 13);
  // The layer is idle, so step 22 takes the main sequence as over and starts the closing in this
  // call.
  S().mode_step = 22;
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(S().mode_step, 23);
  EXPECT_EQ(Reports(), 1);
  ASSERT_EQ(LayerMode(), 43);
  EXPECT_EQ(Run(), 0u) << "the closing plays";
  // Wanted for its side effect alone: it marks the closing as played, so the next call can end it.
  TakeLayerMode();
  EXPECT_EQ(Run(), 1u);
  EXPECT_EQ(Run(), 1u);
  EXPECT_EQ(Reports(), 1) << "never counted twice";
}

TEST_F(StageEndingTest, TheMusicFadesOnceBeforeTheLayersEnd) {
  S().mode_step = 23;
  const GuestPtr<stage::SceneLayerWork> layer = Layer();
  stage::SetSceneLayerMode(43);
  const int32_t n = tasks::ScaleByFrameFactorToInt(*kEndingMusicFadeTime);
  // The end lies n + 100 frames in. At time 50 there are n + 50 left, more than the fade needs, so
  // nothing happens. At time 100 exactly n are left, and the fade starts so that it finishes with
  // the layer.
  layer->end_frame = static_cast<float>(n + 100);
  layer->time = 50.0f;
  audio::RestartMusic(1);
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(audio::GetMusicCategory(), 1) << "too early";
  layer->time = 100.0f;
  EXPECT_EQ(Run(), 0u);
  // A second call at the same time must change nothing: step 24 is past the fade, so the music is
  // not faded again.
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(audio::gSoundPlayer->music_slot, -1);
  EXPECT_TRUE(korvend::test::SlotFadesOut(0));
  EXPECT_EQ(int32_t{korvend::test::SoundSlotAt(0).fade_length}, static_cast<int32_t>(*audio::kFadeTimeFactor * static_cast<float>(n)))
      << "over the fade time";
  EXPECT_EQ(S().mode_step, 24);
}

}  // namespace
}  // namespace korvend::stage_events::test
