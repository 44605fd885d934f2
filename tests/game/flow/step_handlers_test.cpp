// The game-sequence step handlers, driven frame by frame through task 37
// with the real step table over the stand-ins.

#include "step_handler_fixture.h"

#include "game/camera/state/current_save_sub_record.h"
#include "game/core/save_image_check.h"
#include "game/core/service_manager.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/stage_events/scene_layer_wait_task.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/gsct_task.h"
#include "game/flow/gsgo_task.h"
#include "game/flow/image_constants_sequence.h"
#include "game/flow/ldic_task.h"
#include "game/flow/sequence_control_flags.h"
#include "game/flow/spwd_task.h"
#include "game/name_entry/name_entry_task.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/ui/pause_menu.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/roster/roster.h"
#include "game/score/msel_task.h"
#include "game/settings/play_stats.h"
#include "game/settings/settings_records.h"
#include "tests/support/bare_timed_effect_task.h"
#include "game/audio/image_constants_streams.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <vector>

namespace korvend::flow::test {
namespace {

constexpr uint32_t kSelectionDone = kGameFlagSelectionDone;

bool Alive(uint32_t id) { return tasks::IsTaskAlive(id) != 0u; }
bool TagAlive(uint32_t tag) { return tasks::IsTaggedTaskAlive(tag) != 0u; }

TEST_F(StepHandlerTest, SequenceControlFlagsFollowOnAndBitZero) {
  struct Case {
    uint8_t on;
    uint32_t bit;
    uint32_t before;
    uint32_t after;
    uint32_t module_flags;
  };
  const Case cases[] = {
      {1, 0, 0x4001, 0x8001, 0x80000001},  // bit 0 clear drops 0x4000
      {1, 3, 0x0001, 0xC001, 0x80000001},  // only bit 0 of the argument counts
      {1, 2, 0x0000, 0x8000, 0x80000001},
      {0, 1, 0xC001, 0x0001, 0x00},   // off clears both and the module word
  };
  for (const Case& c : cases) {
    player::gPlayerModuleState->flags = 1;
    State().flags = c.before;
    SetSequenceControlFlags(GuestPtrTo(gGameState.get()), c.on, c.bit);
    EXPECT_EQ(State().flags, c.after) << "on " << int(c.on) << " bit " << c.bit;
    EXPECT_EQ(player::gPlayerModuleState->flags, c.module_flags) << "on " << int(c.on) << " bit " << c.bit;
  }
}

TEST_F(StepHandlerTest, SelectionWaitsForItsAssetsThenReportsAndRequestsTheStageLoad) {
  Start();
  State().flags &= ~kGameFlagSlotsHeld;  // as if the stage load had given them back
  draw::AssetSlotAt(5).loading = 1;
  const int32_t held = draw::AssetSlotAt(5).references;
  Goto(kStepSelection);
  EXPECT_EQ(State().phase, kStepPhaseWait);
  EXPECT_EQ(draw::AssetSlotAt(5).references, held + 1);
  EXPECT_EQ(Bank(4).references, 3);
  Frames(3);
  EXPECT_EQ(State().phase, kStepPhaseWait);
  EXPECT_FALSE(TagAlive(score::kMselTag));
  draw::AssetSlotAt(5).loading = 0;
  Frame();
  EXPECT_EQ(State().phase, kStepPhaseRun);
  EXPECT_NE(State().flags & kGameFlagSlotsHeld, 0u);
  EXPECT_TRUE(TagAlive(score::kMselTag));
  EXPECT_NE(State().flags & kGameFlagControlA, 0u);

  SignalStepDone(kStepSelection);
  Frame();
  EXPECT_EQ(State().requested_step, kStepStageLoad);
  EXPECT_NE(State().flags & kSelectionDone, 0u);
}

TEST_F(StepHandlerTest, SelectionWithItsAssetsHeldSkipsTheWaitAndRequestsThreeInRosterPlay) {
  roster::RosterRecord& roster = MakeFinalRoster();
  roster.entries[1].flags = 1;  // the other entry has flag 1, not 0x10
  Start();
  State().flags |= kGameFlagSlotsHeld | kGameFlagRosterPlay;
  Goto(kStepSelection);
  draw::AssetSlotAt(5).loading = 1;  // would hold the wait, were there one
  const int32_t held = draw::AssetSlotAt(5).references;
  Frame();
  EXPECT_EQ(State().phase, kStepPhaseRun);
  EXPECT_TRUE(TagAlive(score::kMselTag));
  EXPECT_EQ(draw::AssetSlotAt(5).references, held);

  SignalStepDone(kStepSelection);
  Frame();
  EXPECT_EQ(State().requested_step, kStepRosterSetup);
  EXPECT_NE(State().flags & kSelectionDone, 0u);
}

TEST_F(StepHandlerTest, AReportDuringTheVariantDisplaysLoadWaitStartsTheDisplayAndRequestsElevenInOneCall) {
  Start();
  ScoreBlock(0).place = 0;  // a result that reaches the one-player table
  ScoreBlock(0).result_score = 1230;
  draw::AssetSlotAt(8).loading = 1;
  Goto(kStepVariantDisplay);
  EXPECT_EQ(State().done_count, 1);  // the load wait's sub-state
  EXPECT_EQ(draw::AssetSlotAt(8).references, 2);
  Frame();
  EXPECT_EQ(State().phase, kStepPhaseEnter);
  EXPECT_FALSE(Alive(figures::kVariantDisplayTaskId));

  // SignalStepDone counts on top of the sub-state: 2 ends the wait at once.
  const uint32_t old_first = StoredRankingScore(0);
  const uint32_t old_second = StoredRankingScore(1);
  SignalStepDone(kStepVariantDisplay);
  ASSERT_EQ(State().done_count, 2);
  Frame();
  EXPECT_EQ(State().phase, kStepPhaseRun);
  EXPECT_TRUE(Alive(figures::kVariantDisplayTaskId));
  EXPECT_EQ(StoredRankingScore(0), 1230u);
  EXPECT_EQ(StoredRankingScore(1), old_first) << "stored once: the table moved down one place";
  EXPECT_EQ(StoredRankingScore(2), old_second);
  EXPECT_EQ(State().requested_step, kStepEndShow);

  // The leave stops the music and gives back the bank and the asset slot
  // that the bank table pairs with it.
  const uint32_t paired = static_cast<uint32_t>(scene::AcquireSceneBankSlot(6));
  scene::ReleaseSceneBankSlot(6);
  draw::AssetSlotAt(paired).references = 2;
  audio::RestartMusic(1);
  State().requested_step = kStepObjectiveGate;
  Frame();
  EXPECT_EQ(audio::gSoundPlayer->music_slot, -1);
  EXPECT_EQ(korvend::test::SoundSlotsInUse(), 0u) << "the music stopped at once";
  EXPECT_EQ(Bank(6).references, 1);
  EXPECT_EQ(draw::AssetSlotAt(paired).references, 1);
}

TEST_F(StepHandlerTest, TheVariantDisplayRequestsElevenWhenItsRankViewEnds) {
  Start();
  Goto(kStepVariantDisplay);
  Frame();  // loads done: the display starts, nothing reported yet
  EXPECT_EQ(State().phase, kStepPhaseRun);
  EXPECT_EQ(State().done_count, 0);
  EXPECT_EQ(State().requested_step, kStepVariantDisplay);
  Frames(300);  // the rank view's 300 frames
  EXPECT_EQ(State().requested_step, kStepVariantDisplay) << "the rank view still shows";
  Frames(2);
  EXPECT_EQ(State().requested_step, kStepEndShow);
}

TEST_F(StepHandlerTest, RestartInFrontEndModeOneRequestsThePlayerSetupTheNextFrame) {
  Start();
  *ui::gFrontEndMode = 1;
  player::PlayerRecordAt(0)->type = 2;
  player::PlayerRecordAt(0)->variant = 3;
  State().level_setting = 4;
  State().requested_package_bits = 0x1;
  Package(20).references = 1;
  Package(20).loaded = 1;
  Goto(kStepRestart);
  EXPECT_EQ(State().phase, kStepPhaseRun);
  EXPECT_EQ(State().flags, 0u);
  EXPECT_EQ(State().level_setting, 0);
  EXPECT_EQ(State().pending_player_setup, 1);
  EXPECT_EQ(State().pending_player_type, 2);
  EXPECT_EQ(State().pending_player_variant, 3);
  EXPECT_EQ(State().requested_step, kStepRestart);
  EXPECT_EQ(Package(20).references, 1);  // the packages stay as they are
  EXPECT_FALSE(TagAlive(kLdicTag));

  audio::gSoundPlayer->flags = uint32_t{audio::gSoundPlayer->flags} | audio::kSoundPaused;
  Frame();
  EXPECT_EQ(State().requested_step, kStepPlayerSetup);
  EXPECT_TRUE(korvend::test::StoppedAllSound());
  EXPECT_FALSE(korvend::test::SoundPaused()) << "the restart resumes the sound player";
}

TEST_F(StepHandlerTest, RestartGivesTheRulePackagesBackBehindTheIconAndWaits) {
  const StagePackageRules& rules = *StagePackageRuleTable;
  const int32_t requested_slot = rules[0].slot;
  const int32_t withheld_slot = rules[4].slot;
  ASSERT_EQ(rules[4].load, 0);  // rule 4 withholds
  Start();
  State().requested_package_bits = 0x1;
  State().withheld_package_bits = 0x10;
  State().rule_index = 0;
  Package(requested_slot).references = 1;
  Package(requested_slot).loaded = 1;
  Goto(kStepRestart);
  EXPECT_EQ(Package(requested_slot).references, 0);
  EXPECT_EQ(Package(withheld_slot).references, 1);
  EXPECT_TRUE(TagAlive(kLdicTag));
  EXPECT_EQ(State().phase, kStepPhaseWait);
  EXPECT_EQ(State().requested_package_bits, 0x1u);  // left as it is

  Frames(2);  // the withheld package is still loading
  EXPECT_EQ(State().phase, kStepPhaseWait);
  Package(withheld_slot).loaded = 1;
  Frame();
  EXPECT_EQ(State().phase, kStepPhaseSettle);
  EXPECT_EQ(State().withheld_package_bits, 0u);

  // Rule 0's package is unloaded now: phase 2 waits on it...
  Package(requested_slot).loaded = 0;
  Frames(2);
  EXPECT_EQ(State().phase, kStepPhaseSettle);
  EXPECT_TRUE(TagAlive(kLdicTag));
  // ...but a rule index of 15, as a finished load leaves it, names no rule.
  State().rule_index = kStagePackageRuleCount;
  Frame();
  EXPECT_EQ(State().phase, kStepPhaseRun);
  EXPECT_EQ(State().requested_step, kStepPlayerSetup);
  Frame();
  EXPECT_FALSE(TagAlive(kLdicTag));
}

TEST_F(StepHandlerTest, PlayRequestsTheObjectiveGateTheFrameAfterAStageEndAndKeepsKindEightAlive) {
  TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
  *core::gServiceManagerRefs = 0;
  *core::gServiceManager = GuestPtr<core::ServiceManager>();
  core::CreateServiceManager();
  ui::ConstructPauseMenu();
  Start();
  Goto(kStepPlay);
  EXPECT_EQ(State().phase, kStepPhaseRun);
  EXPECT_TRUE(core::IsServiceListed(ui::gPauseMenu.address())) << "the pause menu runs during play";
  EXPECT_EQ(player::gPlayerModuleState->flags & 0x80000000u, 0x80000000u);
  EXPECT_NE(State().flags & kGameFlagControlA, 0u);
  for (int i = 0; i < 3; ++i) {
    korvend::test::KindChannel(effects, 8) = {};
    Frame();
    EXPECT_EQ(korvend::test::KindChannel(effects, 8).kind, 8) << "frame " << i;
  }
  EXPECT_EQ(State().requested_step, kStepPlay);

  RequestStageEnd(1);
  Frame();
  EXPECT_EQ(State().requested_step, kStepObjectiveGate);
  Frame();  // the leave
  EXPECT_EQ(State().step, kStepObjectiveGate);
  for (int i = 0; i < 3; ++i) core::UpdateServices();
  EXPECT_FALSE(core::IsServiceListed(ui::gPauseMenu.address())) << "stopped by the leave";
  EXPECT_EQ(State().flags & (kGameFlagControlA | kGameFlagControlB), 0u);
  EXPECT_EQ(player::gPlayerModuleState->flags, 0u);
}

TEST_F(StepHandlerTest, TheGateAndTheSceneLayerWaitFollowTheirReports) {
  Start();
  Goto(kStepObjectiveGate);
  Frame();
  EXPECT_EQ(State().requested_step, kStepObjectiveGate);
  SignalStepDone(kStepObjectiveGate);
  Frame();
  EXPECT_EQ(State().requested_step, kStepSceneLayerWait);

  Frame();
  ASSERT_EQ(State().step, kStepSceneLayerWait);
  EXPECT_TRUE(Alive(stage_events::kSceneLayerWaitTaskId));
  ASSERT_EQ(stage::CreateSceneLayerTask(0), 1u);
  const GuestPtr<stage::SceneLayerWork> layer = stage::FindSceneLayerWork();
  ASSERT_TRUE(layer);
  layer->flags = 1;  // active
  layer->mode_id = 2;
  ScoreBlock(0).total_score = 4567;  // reaches the empty table
  SignalStepDone(kStepSceneLayerWait);
  Frames(2);  // the layer is still busy
  EXPECT_EQ(State().phase, kStepPhaseFinish);
  EXPECT_EQ(State().requested_step, kStepSceneLayerWait);

  layer->flags = 0;
  Frame();
  EXPECT_EQ(State().requested_step, kStepNameEntry);  // a stage choice is pending
  Frame();
  EXPECT_FALSE(Alive(stage_events::kSceneLayerWaitTaskId));  // the children are gone
}

TEST_F(StepHandlerTest, TheSceneLayerWaitGoesToElevenInFrontEndModeOneOrWithoutAChoice) {
  for (int32_t mode : {1, 0}) {
    SCOPED_TRACE(mode);
    tasks::DestroyAllTasks();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    *ui::gFrontEndMode = 0;
    Start();
    *ui::gFrontEndMode = mode;
    ScoreBlock(0).total_score = mode == 1 ? 4567u : 0u;  // place 0, or none
    stage_events::gStageEventStatus->end_result = 1;
    Package(31).references = 2;
    Goto(kStepSceneLayerWait);
    SignalStepDone(kStepSceneLayerWait);
    Frame();
    EXPECT_EQ(State().requested_step, kStepEndShow);
    EXPECT_EQ(Package(31).references, 1);  // word B set: the event package goes
  }
}

TEST_F(StepHandlerTest, TheDecisionStepShowsItsScreenUnderMaskBitOneUntilItIsLeft) {
  Start();
  Goto(kStepDecision);
  EXPECT_EQ(State().mask_word, 0x1u);
  EXPECT_TRUE(TagAlive(kGsctTag));
  Frames(2);
  EXPECT_EQ(State().requested_step, kStepDecision);  // it requests nothing itself
  State().requested_step = kStepPlay;
  Frame();
  EXPECT_EQ(State().mask_word, 0u);
  Frame();
  EXPECT_FALSE(TagAlive(kGsctTag));
}

TEST_F(StepHandlerTest, TheEndShowWaitsForTheStageEventThenForItsReport) {
  Start();
  audio::RestartMusic(1);
  stage_events::gStageEventStatus->flags = stage_events::StageEventFlag::Fading;
  korvend::test::ArmSoundEffectSlot();
  Goto(kStepEndShow);
  EXPECT_EQ(State().phase, kStepPhaseEndShow);
  EXPECT_NE(State().mask_word & 0x2u, 0u);
  EXPECT_TRUE(TagAlive(kGsgoTag));
  EXPECT_EQ(audio::gSoundPlayer->music_slot, -1);
  EXPECT_TRUE(korvend::test::SlotFadesOut(0)) << "the music fades out, then stops";
  EXPECT_EQ(int32_t{korvend::test::SoundSlotAt(0).fade_length}, static_cast<int32_t>(*audio::kFadeTimeFactor * 30.0f));
  EXPECT_TRUE(korvend::test::StoppedSoundEffects());
  EXPECT_TRUE(korvend::test::SoundPaused());

  SignalStepDone(kStepEndShow);
  Frames(2);  // flag B with task 11 still at state 0 holds the show
  EXPECT_EQ(State().requested_step, kStepEndShow);
  stage_events::gStageEventStatus->flags = 0;
  Frame();
  EXPECT_EQ(State().requested_step, kStepEndSequence);
}

TEST_F(StepHandlerTest, TheEndShowsLeaveKillsItsTaskAndSetsTheClearColour) {
  Start();
  Goto(kStepEndShow);
  State().requested_step = kStepObjectiveGate;
  (*gFrameClearColor)[0] = 0.0f;
  Frame();
  EXPECT_FLOAT_EQ((*gFrameClearColor)[0].get(), 251.0f / 255.0f);
  EXPECT_FLOAT_EQ((*gFrameClearColor)[1].get(), 251.0f / 255.0f);
  EXPECT_FLOAT_EQ((*gFrameClearColor)[2].get(), 251.0f / 255.0f);
  Frame();
  EXPECT_FALSE(TagAlive(kGsgoTag));
}

TEST_F(StepHandlerTest, TheEndSequenceFinishesInTheFrameItStartsAndEndsTaskThirtySeven) {
  MakeFinalRoster();
  Start();
  State().flags |= kGameFlagSlotsHeld;
  State().requested_package_bits = 0x1;
  const int32_t slot = (*StagePackageRuleTable)[0].slot;
  Package(slot).references = 1;
  Package(slot).loaded = 1;
  roster::RosterSetFlags(0x20);
  Goto(kStepSceneLayerWait);  // task 48: a child to kill
  ASSERT_TRUE(Alive(stage_events::kSceneLayerWaitTaskId));
  Package(7).references = 1;  // a package still loading holds the end
  Goto(kStepEndSequence);
  EXPECT_EQ(IsGameSequenceAlive(), 1u);
  Package(7).references = 0;

  Frame();
  // Everything of the handler ran although it killed its own task first.
  EXPECT_EQ(Package(slot).references, 0);
  EXPECT_EQ(draw::AssetSlotAt(5).references, 1);  // back to the fixture's own hold
  EXPECT_EQ(Bank(4).references, 1);
  EXPECT_EQ(State().flags & kGameFlagSlotsHeld, 0u);
  EXPECT_TRUE(korvend::test::StoppedAllSound());
  EXPECT_EQ(roster::RosterTestFlags(0x20), 0u);
  EXPECT_EQ(player::PlayerRecordAt(0)->body_kind, 1);  // the end-of-game reset ran
  EXPECT_EQ(IsGameSequenceAlive(), 0u);
  EXPECT_FALSE(Alive(stage_events::kSceneLayerWaitTaskId));
  Frame();  // the exit handler zeroes the record
  EXPECT_EQ(State().step, 0);
  EXPECT_EQ(State().flags, 0u);
}

// The run's statistics reach the save image when the sequence ends: the run
// is folded into the averages, except while a reset is underway, and either
// way the play time is added and block A gets the sealed image.
TEST_F(StepHandlerTest, TheEndSequenceFoldsThePlayRunIntoTheSaveImageUnlessAResetIsUnderway) {
  struct Case {
    const char* name;
    uint32_t flags;
    uint8_t folded;
    float tally_a_average;
  };
  const Case cases[] = {{"no reset", 0u, 1, 0.5f}, {"reset underway", kGameFlagResetUnderway, 0, 0.0f}};
  const uint32_t saved_time = CurrentFrameRecord().elapsed_time;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    camera::ResetImageSubRecord();  // the camera's settings as the boot leaves them
    CurrentFrameRecord().hold_word = 0;  // statistics are recorded
    CurrentFrameRecord().elapsed_time = 5'000'000;
    *settings::gPlayTimeLastSeen = 0;
    Start();  // the sequence's init starts a fresh run
    settings::PlayStats& stats = settings::WorkPlayStats();
    stats.games = 2;
    settings::IncrementRunTallyA();
    State().flags |= c.flags;
    Goto(kStepEndSequence);
    EXPECT_EQ(settings::gRunStats->folded, c.folded);
    EXPECT_EQ(stats.tally_a_average.get(), c.tally_a_average);
    EXPECT_GT(stats.play_time.get(), 0u) << "the play time is added in either case";
    EXPECT_EQ(*settings::gSaveImageDirty, 0);
    EXPECT_TRUE(core::VerifySaveImage(GuestPtrTo(&settings::gSettingsBlockA->save_image)));
    EXPECT_EQ(std::memcmp(&settings::gSettingsBlockA->save_image, settings::gSaveWorkImage.get(),
                          sizeof(core::SaveImage)),
              0)
        << "block A holds the work copy";
  }
  CurrentFrameRecord().elapsed_time = saved_time;
}

TEST_F(StepHandlerTest, ThePlayerSetupAppliesAPendingPlayerInModesOneAndThreeOnly) {
  struct Case {
    int32_t front_end_mode;
    int32_t next;
    bool applied;
    bool waited;  // the setup took the selection assets and waited for them
  };
  const Case cases[] = {
      {1, kStepStageLoad, true, false},  // at once, in the enter call
      {3, kStepStageLoad, true, true},
      {0, kStepSelection, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.front_end_mode);
    SetUp();
    Start();
    Goto(4);  // an idle step, to enter the setup afresh below
    *ui::gFrontEndMode = c.front_end_mode;
    State().pending_player_setup = 1;
    State().pending_player_type = 2;
    State().pending_player_variant = 1;
    const int32_t held = draw::AssetSlotAt(5).references;
    player::PlayerRecordAt(0)->reported_play_time = 7;
    korvend::test::ResetCueRequests();
    korvend::test::ArmSoundEffectSlot();
    Goto(kStepPlayerSetup);
    if (c.waited) Frame();
    EXPECT_EQ(State().requested_step, c.next);
    EXPECT_EQ(draw::AssetSlotAt(5).references, held + (c.waited ? 1 : 0));
    EXPECT_EQ(player::PlayerRecordAt(0)->type, c.applied ? 2 : 0);
    EXPECT_EQ(player::PlayerRecordAt(0)->variant, c.applied ? 1 : 0);
    EXPECT_EQ(State().pending_player_setup, c.applied ? 0 : 1);
    EXPECT_EQ(audio::GetMusicCategory(), c.applied ? 11 : -1);
    EXPECT_TRUE(korvend::test::PendingCues().empty()) << "no cue played";
    EXPECT_FALSE(korvend::test::StoppedSoundEffects());
    EXPECT_FALSE(korvend::test::SoundPaused());
    // The new-game reset ran: the current record is in play and reporting.
    EXPECT_EQ(player::PlayerRecordAt(0)->play_state, 1u);
    EXPECT_EQ(player::PlayerRecordAt(0)->reported_play_time, 0);
    TearDown();
  }
}

TEST_F(StepHandlerTest, TheNameEntryTheSpwdWaitAndTheClearChildrenStepRequestTheirNextStepWhenDone) {
  struct Case {
    int32_t step;
    int32_t next;
  };
  // The clear-children handler has no table entry: step 1 lends it one.
  const Case cases[] = {{kStepNameEntry, kStepVariantDisplay}, {kStepSpwd, kStepEndShow}, {1, kStepEndShow}};
  const be_u32 idle = (*GameStepTable)[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    SetUp();
    (*GameStepTable)[1] = GuestAddressOf<&ClearChildrenStepHandler>();
    Start();
    Goto(kStepSceneLayerWait);  // leaves a child behind
    Goto(c.step);
    EXPECT_EQ(State().phase, kStepPhaseRun);
    Frame();
    EXPECT_EQ(State().requested_step, c.step);
    SignalStepDone(c.step);
    Frame();
    EXPECT_EQ(State().requested_step, c.next);
    EXPECT_EQ(Alive(stage_events::kSceneLayerWaitTaskId), c.step != 1);
    EXPECT_EQ(Alive(name_entry::kNameEntryTaskId), c.step == kStepNameEntry);
    EXPECT_EQ(TagAlive(kSpwdTag), c.step == kStepSpwd);
    TearDown();
    (*GameStepTable)[1] = idle;
  }
}

}  // namespace
}  // namespace korvend::flow::test
