// Task 46 made, initialised and stepped frame by frame: the accessors by
// mode, the mode machine's step reset, the quit path, the frame counters,
// and what the exit leaves.

#include "tests/game/stage_events/stage_event_fixture.h"

#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "game/nodes/node_manager_task.h"
#include "tests/game/nodes/live_nodes.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_draw.h"
#include "game/stage_events/stage_event_table.h"
#include "game/stage_events/stage_event_task.h"
#include "game/tasks/frame_driver.h"
#include "game/ui/choice_prompt.h"
#include "game/ui/choice_prompt_calls.h"
#include "tests/support/final_roster.h"
#include "tests/support/music_slots.h"

#include <cstring>

namespace korvend::stage_events::test {
namespace {

// The tests put the shared status record in a chosen mode, step and flag state, run the task's
// init, update or exit handler on it, and read back what changed. Most call the handlers directly,
// so one call stands for one frame; a few create the task and let the task manager run it. Since
// the handlers work on global state, a loop over cases sets again whatever an earlier case may
// have changed. The teardown empties the roster before the base fixture takes down the rest.
class StageEventTaskTest : public StageEventFixture {
 protected:
  void TearDown() override {
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    StageEventFixture::TearDown();
  }
  static void Update() { StageEventUpdate(Status()); }
  // A roster in its final phase with flag 0x8 on the other entry: the gate
  // is open; entry 0 is current.
  static roster::RosterRecord& MakeOpenRoster() {
    roster::RosterRecord* created = korvend::test::StartFinalRoster();
    EXPECT_TRUE(created);
    roster::RosterRecord& r = *created;
    r.flags = 0x8;
    r.entries[1].flags = 0x9;
    // Checked here so that a roster whose gate stayed shut fails at its making, not as a puzzling
    // result in the test that uses it.
    EXPECT_EQ(roster::RosterFlagGate(), 1u);
    return r;
  }
};

TEST_F(StageEventTaskTest, TheTaskRunsOnTheRecordAndItsInitStartsByApplicationMode) {
  // The argument is the task's option bits; 2 is what makes the held flag checked below appear.
  ASSERT_EQ(CreateStageEventTask(2), 1u);
  const tasks::TaskPtr task = tasks::FindTaskById(kStageEventTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group, kStageEventTaskGroup);
  EXPECT_EQ(task->work_area, gStageEventStatus.address());
  EXPECT_EQ(task->work_size, 0) << "the manager does not own the record";
  EXPECT_NE(task->flags & tasks::kTaskHeld, 0u) << "the caller's options";
  EXPECT_EQ(task->draw_handler, GuestAddressOf<&StageEventDraw>());

  struct Case {
    int32_t app_mode;
    uint8_t byte_h;
    int32_t mode;
    uint32_t table;
  };
  // Application mode 0 begins with the opening and the usual music table. The playback mode skips
  // to the running mode and takes the alternate table.
  for (const Case& c : {Case{0, 0, StageEventMode::Opening, StageMusicTable.address()},
                        Case{app_modes::kStagePlaybackMode, 1, StageEventMode::Running,
                             AlternateStageMusicTable.address()}}) {
    SCOPED_TRACE(c.app_mode);
    // The reset is needed between cases because the init keeps some of the flags it finds.
    ResetStageEventStatus();
    app_modes::gAppModeRecord->current_mode = c.app_mode;
    flow::gGameState->byte_h = c.byte_h;
    flow::SetStageNumber(9);
    flow::SetGameValueC(3);
    StageEventInit(Status());
    EXPECT_EQ(S().mode, c.mode);
    EXPECT_EQ(S().music_table, c.table);
    EXPECT_EQ(S().stage, 9);
    EXPECT_EQ(S().next_stage, -1);
    EXPECT_EQ(S().recorded_level, -1);
    // Game value C is the row number, so 3 points 48 bytes into the table, and the same number
    // picks the progress entry that is marked visited.
    EXPECT_EQ(S().current_row, StageEventTable.address() + 3 * sizeof(StageEventRow));
    EXPECT_EQ(S().progress.start_row, 3);
    EXPECT_EQ(S().progress.rows[3].stage, 9);
    EXPECT_EQ(S().progress.rows[3].flags, kProgressVisited);
    EXPECT_TRUE(Has(StageEventFlag::FirstUpdate));
  }
}

TEST_F(StageEventTaskTest, UnderTheStagePlaybackThePlayerHasControlFromTheFirstUpdate) {
  app_modes::gAppModeRecord->current_mode = app_modes::kStagePlaybackMode;
  ASSERT_EQ(CreateStageEventTask(0), 1u);
  EXPECT_EQ(IsStageEventIntroMode(), 1u) << "before its init the reset record reads as the opening";
  // Created with options 0, the task is not held, so these passes carry it through its init and
  // into its updates.
  for (int pass = 0; pass < 2; ++pass) tasks::RunTaskPass();
  EXPECT_EQ(S().mode, StageEventMode::Running);
  EXPECT_EQ(IsStageEventModeBit(), 1u);
  EXPECT_NE(S().intro_object.address(), 0u) << "the mode object exists";
}

TEST_F(StageEventTaskTest, ASecondInitKeepsTheLowFlagsAndARowOutsideTheBlockIsIgnored) {
  // Of these bits the init drops only the elapsed intro; the clock, the detour and the low 0x5
  // survive, and the first-update bit is added.
  S().flags = StageEventFlag::IntroElapsed | StageEventFlag::EventClock | StageEventFlag::DetourAhead | 0x5u;
  flow::SetGameValueC(40);
  StageEventInit(Status());
  EXPECT_EQ(S().flags, StageEventFlag::FirstUpdate | StageEventFlag::EventClock | StageEventFlag::DetourAhead | 0x5u);
  StageProgressBlock untouched{};
  // The start row is stored as given even when it is out of range. Only the visit entry is left
  // out, so the rest of the block must still be zero.
  untouched.start_row = 40;
  EXPECT_EQ(std::memcmp(&S().progress, &untouched, sizeof untouched), 0) << "row 40 is not in the block";
  EXPECT_EQ(S().current_row, 0u) << "nor in the table";
}

TEST_F(StageEventTaskTest, TheAccessorsReadTheRecordByMode) {
  // With every flag set, the two mode accessors can answer 0 only because of the mode.
  S().flags = 0xFFFFFFFFu;
  for (int32_t mode = 0; mode <= 6; ++mode) {
    S().mode = mode;
    EXPECT_EQ(IsStageEventModeBit(), mode == StageEventMode::Running ? 1u : 0u) << mode;
    EXPECT_EQ(IsStageEventIntroMode(), mode == StageEventMode::Opening ? 1u : 0u) << mode;
  }
  S().transition_step = 0;
  // All flags are still set here, so the 0 shows that flag A is masked while the transition step
  // is 0.
  EXPECT_EQ(IsStageEventFlagA(), 0u) << "no transition runs";
  EXPECT_EQ(IsStageEventTransitionRunning(), 0u);
  for (int32_t step : {1, 6, 11}) {
    S().transition_step = step;
    EXPECT_EQ(IsStageEventFlagA(), 1u);
    EXPECT_EQ(IsStageEventTransitionRunning(), 1u) << "1, not the step " << step;
  }
  S().flags = 0u;
  HoldStageEventTransition();
  RequestStageEventQuit();
  EXPECT_EQ(S().flags, StageEventFlag::HoldTransition);
  // The quit request goes into a field of its own, which is why the flags above hold nothing but
  // the transition hold.
  EXPECT_EQ(S().rewind_request, 1);
}

TEST_F(StageEventTaskTest, AModeChangeResetsTheStepAtTheEndOfTheSameUpdate) {
  *ui::gFrontEndMode = 3;  // the ready phase ends at once
  S().mode = StageEventMode::Ready;
  // Step 4 is just a nonzero marker: the change to the running mode must bring it to 0, while the
  // idle mode below must leave it alone.
  S().mode_step = 4;
  Update();
  EXPECT_EQ(S().mode, StageEventMode::Running);
  EXPECT_EQ(S().mode_step, 0);

  S().mode = StageEventMode::Idle;
  S().mode_step = 4;
  Update();
  EXPECT_EQ(S().mode_step, 4) << "no change, no reset";
}

TEST_F(StageEventTaskTest, TheReadyModeStartsTheClockOnceTheIntroHasElapsed) {
  *ui::gFrontEndMode = 3;
  for (uint32_t elapsed : {0u, 1u}) {
    S().mode = StageEventMode::Ready;
    S().flags = elapsed != 0u ? StageEventFlag::IntroElapsed : 0u;
    Update();
    // Both flags are read after the update instead of comparing with the loop value, because an
    // update can set the elapsed flag itself. Whichever way that goes, the clock must agree with
    // it.
    EXPECT_EQ(Has(StageEventFlag::EventClock), Has(StageEventFlag::IntroElapsed)) << elapsed;
  }
}

TEST_F(StageEventTaskTest, TheInterludeStartsItsSceneLayerModeAndChecksItInOneFrame) {
  struct Case {
    int32_t type;
    int32_t layer_mode;
  };
  // Types 0 to 2 give 37 plus the type, and 5 falls back to 37.
  for (const Case& c : {Case{0, 37}, Case{1, 38}, Case{2, 39}, Case{5, 37}}) {
    SCOPED_TRACE(c.type);
    player::PlayerRecordAt(0)->type = c.type;
    S().mode = StageEventMode::Interlude;
    S().mode_step = 0;
    Update();
    EXPECT_EQ(LayerMode(), c.layer_mode);
    EXPECT_EQ(S().mode, StageEventMode::Interlude) << "the layer plays";
    EXPECT_EQ(S().mode_step, 1);
    // The interlude ends only when an update finds the layer finished, so the layer has to be
    // completed by hand before the next call. The step then returns to 0 through the usual reset
    // on a mode change.
    FinishLayer();
    Update();
    EXPECT_EQ(S().mode, StageEventMode::Running);
    EXPECT_EQ(S().mode_step, 0);
  }
  S().mode = StageEventMode::Interlude;
  S().mode_step = 0;
  *stage::gSceneLayerTask = 0u;
  // The layer's start and the check for its end happen in the same update, so with no layer task a
  // single call is enough to leave the interlude.
  Update();
  EXPECT_EQ(S().mode, StageEventMode::Running) << "without task 39 the interlude passes at once";
}

TEST_F(StageEventTaskTest, TheFirstUpdateBitLastsOneUpdateAndStartsTheMusicOnce) {
  flow::SetStageNumber(2);
  StageEventInit(Status());
  Update();
  EXPECT_FALSE(Has(StageEventFlag::FirstUpdate));
  Update();
  // Two updates have run, yet the list holds one start, the entry for stage 2.
  EXPECT_EQ(korvend::test::MusicStarted(), std::vector<int32_t>{(*StageMusicTable)[2].get()});
  // Zeroing the last number makes a further start visible: it would no longer read 0 after the
  // next update.
  audio::gSoundSlotSystem->last_number = 0;
  Update();
  EXPECT_EQ(korvend::test::LastStartedStream(), 0) << "once";
}

TEST_F(StageEventTaskTest, PlaySignalAndQuitPathInFrontEndModeThree) {
  ASSERT_EQ(nodes::CreateNodeManagerTask(0), 1u);
  ASSERT_TRUE(tasks::CreateTask(8, 0, 2));
  // The pass lets the newly created tasks run before the cases use the node manager's work record.
  tasks::RunTaskPass();
  struct Case {
    int32_t front_end;
    int32_t transition_step;
    uint8_t quit;
    uint32_t done;
    bool signal;
    bool releases;
  };
  // The first case has both a running transition and a quit request, yet it still gets the signal,
  // because those two matter only in front-end mode 3.
  const Case cases[] = {
      {0, 5, 1, 0, true, false},                         // not the link mode: always play, never quit
      {3, 0, 0, 0, true, false},                         // nothing holds it back
      {3, 2, 0, 0, false, false},                        // a transition runs
      {3, 0, 1, 0, false, true},                         // quit: the stage's objects go
      {3, 0, 1, StageEventFlag::EventDone, false, false}, // quit, the event done keeps them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.front_end << " " << c.transition_step << " " << int{c.quit} << " " << c.done);
    *ui::gFrontEndMode = c.front_end;
    S().mode = StageEventMode::Running;
    S().flags = c.done;
    S().transition_step = c.transition_step;
    S().rewind_request = c.quit;
    // A quit in an earlier case leaves a node marked for removal, the manager's flags set and task
    // 8 asleep. All of that is undone here, and the sound slot is armed again, so each case sees
    // only its own effects.
    nodes::test::RemoveLiveNodes();
    const nodes::Task7Node& node = nodes::test::PlaceLiveNode(1);
    nodes::FindNodeManagerWork()->manager_flags = 0u;
    tasks::WakeTask(tasks::FindTaskById(8));
    korvend::test::ArmSoundEffectSlot();
    Update();
    EXPECT_EQ(Has(StageEventFlag::IntroElapsed), c.signal);
    EXPECT_EQ((node.flags & nodes::kNodeRemovalPending) != 0u, c.releases) << "the quit retires every node";
    EXPECT_EQ((nodes::FindNodeManagerWork()->manager_flags & nodes::kForceComplete) != 0u, c.releases);
    EXPECT_EQ(tasks::FindTaskById(8)->sleep_count != 0, c.releases) << "task 8 sleeps until woken";
    // Sound effects stop on any quit in mode 3, even when the finished event keeps the nodes, as
    // in the last case. In mode 0 the quit request stops nothing.
    const bool quitting = c.front_end == 3 && c.quit != 0;
    EXPECT_EQ(korvend::test::StoppedSoundEffects(), quitting);
  }
}

TEST_F(StageEventTaskTest, TheClockCountsFramesAndTheHoldLastsOneUpdate) {
  // The idle mode keeps the mode machine still, so the changes below come from the per-frame work
  // alone.
  S().mode = StageEventMode::Idle;
  S().flags = StageEventFlag::EventClock | StageEventFlag::HoldTransition | StageEventFlag::Committed;
  S().event_frames = 7u;
  Update();
  Update();
  // The total starts at 0 and reaches 2, while the event count goes from 7 to 9: each adds one per
  // update as long as the clock flag is set.
  EXPECT_EQ(S().total_frames, 2u);
  EXPECT_EQ(S().event_frames, 9u) << "no roster, nothing raises it";
  const player::PlayerScoreBlock& record = player::PlayerRecordAt(0)->score_block;
  EXPECT_EQ(record.pair_b[0].get(), 2u) << "the current player's count B, run and total";
  EXPECT_EQ(record.pair_b[1].get(), 2u);
  EXPECT_EQ(S().flags, StageEventFlag::EventClock) << "the commit pulse and the hold are gone";
}

TEST_F(StageEventTaskTest, TheOpeningTakesTheRostersProgressWithFlag22) {
  roster::RosterRecord& r = MakeOpenRoster();
  // Distinct, nonzero bytes make a copied block recognisable; a progress block left empty cannot
  // match them.
  for (size_t k = 0; k < sizeof(r.entries[0].name); ++k) r.entries[0].name[k] = static_cast<uint8_t>(k + 1);
  *ui::gFrontEndMode = 3;  // the intro passes at once
  for (uint32_t flags : {0u, flow::kGameFlag22}) {
    SCOPED_TRACE(flags);
    // This returns the mode to the opening and empties the progress, since the first case has
    // already moved on to the ready mode.
    ResetStageEventStatus();
    flow::gGameState->flags = flags;
    Update();
    EXPECT_EQ(S().mode, StageEventMode::Ready);
    EXPECT_EQ(std::memcmp(&S().progress, r.entries[0].name, sizeof(StageProgressBlock)) == 0, flags != 0u);
  }
}

TEST_F(StageEventTaskTest, OnlyTheRosterWordRaisesTheEventFrames) {
  roster::RosterRecord& r = MakeOpenRoster();
  S().mode = StageEventMode::Idle;
  // The count carries over from case to case: 4 leaves the 10, 25 raises it, 3 leaves the 25. The
  // clock flag is not set, so no frame is added in between.
  S().event_frames = 10u;
  struct Case {
    uint32_t word, frames;
  };
  // The unsigned comparison: 0x80000000 is larger, and a smaller word never lowers it.
  for (const Case& c : {Case{4u, 10u}, Case{25u, 25u}, Case{3u, 25u}, Case{0x80000000u, 0x80000000u}}) {
    r.entries[0].word_b = c.word;
    Update();
    EXPECT_EQ(S().event_frames, c.frames) << c.word;
  }
  EXPECT_EQ(S().total_frames, 0u) << "the clock does not run";
}

TEST_F(StageEventTaskTest, TheExitLeavesTheLevelZeroAndNoPackageHeld) {
  *core::gServiceManagerRefs = 0;
  *core::gServiceManager = GuestPtr<core::ServiceManager>();
  core::CreateServiceManager();
  ui::ChoicePromptStart();  // the prompt a result screen left open
  ASSERT_TRUE(core::IsServiceListed(ui::gChoicePrompt.address()));
  // If the stop had been requested already, the same check after the exit would prove nothing.
  ASSERT_NE(GuestRecord<core::ServiceObject>(ui::gChoicePrompt.address())->requested_state.get(),
            core::kServiceRequestStop);
  StageEventInit(Status());
  // The sprite type, the finished flag and the playing music give the exit something to undo; on a
  // freshly reset record the checks below would show much less.
  S().result_sprite_type = 2;
  S().flags = StageEventFlag::SequenceFinished;
  audio::RestartMusic(1);
  StageEventExit(Status());
  // The recorded level stays 0 here, where a plain reset would leave -1. The sprite type is the
  // one field expected to differ from zero.
  StageEventStatus expected{};
  expected.result_sprite_type = -1;
  EXPECT_EQ(std::memcmp(gStageEventStatus.get(), &expected, sizeof expected), 0);
  EXPECT_EQ(S().recorded_level, 0);
  EXPECT_EQ(GuestRecord<core::ServiceObject>(ui::gChoicePrompt.address())->requested_state.get(),
            core::kServiceRequestStop)
      << "the prompt is asked to stop; the service manager's next pass takes it through its finish";
  EXPECT_EQ(audio::gSoundPlayer->music_slot, -1);
  // No update runs between the exit and this check, so a music slot that was still fading out
  // would be counted.
  EXPECT_EQ(korvend::test::SoundSlotsInUse(), 0u) << "the music stopped at once";
  EXPECT_EQ(float{audio::gSoundPlayer->music_volume}, float{*kDefaultMusicVolume});
  // Releasing again with type -1 must be harmless, since the exit has already given up the
  // package.
  ReleaseStageSpritePackage();  // nothing held: nothing released
  EXPECT_EQ(S().result_sprite_type, -1);
}

}  // namespace
}  // namespace korvend::stage_events::test
