// The event sequence stepped call by call on scripted neighbours: the
// progress block's marks and restart, the completion check, the transition
// and the message script. Without task 31 the roster gate is closed and the
// roster's countdown reads 0; without task 54 every message start is
// refused (one test makes task 54).

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_frame_record.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/memory/memory_api.h"
#include "game/math/matrix_stack.h"
#include "game/nodes/node_data.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_states.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_transition.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/tasks/task_manager.h"
#include "game/score/player_scores.h"
#include "game/score/record_accessors.h"
#include "game/score/record_counts.h"
#include "game/services/event_commit_notice.h"
#include "game/settings/option_predicates.h"
#include "game/settings/play_stats.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/settings/settings_records.h"
#include "game/settings/settings_block.h"
#include "game/stage_events/event_completion.h"
#include "game/stage_events/event_script.h"
#include "game/stage_events/event_script_lists.h"
#include "game/stage_events/event_transition.h"
#include "game/stage_events/image_constants_event_script.h"
#include "game/stage_events/scene_layer_wait_task.h"
#include "game/stage_events/stage_event_table.h"
#include "game/stage_events/stage_intro_clear.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/scene/scene_bank.h"
#include "game/settings/settings_block.h"
#include "game/ui/shared_overlay_object.h"
#include "tests/game/stage_events/stage_event_fixture.h"
#include "tests/support/final_roster.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/keyed_activities.h"
#include "tools/node_data_writer.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace korvend::stage_events::test {
namespace {

// Gives each test blank statistics, settings and pool state, then lets it call the sequence's
// functions directly. Tests may overwrite the event table and the pool's layout table, because
// TearDown puts both back.
class EventSequenceTest : public StageEventFixture {
 protected:
  void SetUp() override {
    StageEventFixture::SetUp();
    // Copied before a test can change it; the choice tests replace row 1 with rows of their own.
    saved_table_ = *StageEventTable;
    // Empty statistics and a fresh run, as a new profile's first game, with
    // the camera's settings as the boot leaves them.
    camera::ResetImageSubRecord();
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    settings::ResetRunStats();
    services::ClearEventCommitNotice();
    // Task 11 as far as the transition asks it: its work record and the
    // pool's transition step, run after each transition update.
    const tasks::TaskPtr pool =
        tasks::CreateTask(object_pool::kPoolTaskId, sizeof(object_pool::PoolWorkArea), object_pool::kPoolTaskGroup);
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without the
    // pool's work area.
    ASSERT_TRUE(pool);
    std::memset(GuestRecord<uint8_t>(tasks::GetTaskWorkArea(pool)), 0, sizeof(object_pool::PoolWorkArea));
    // Zeroing alone would leave 0 here, which reads as a layout number. The value -1 is what the
    // transition tests find once the pool has taken its layout.
    Pool().pendingLayout = -1;
    // The layouts come without packages, so a transition waits for none.
    for (object_pool::PoolLayoutEntry& e : *object_pool::kPoolLayoutTable) {
      for (be_i32& slot : e.spritePackages) slot = object_pool::kPoolNoPackage;
    }
    settings::ResetAllSettings();
  }
  // Both tables are global and outlive the fixture object, so a changed row or package slot would
  // otherwise reach the tests that run later.
  void TearDown() override {
    *object_pool::kPoolLayoutTable = object_pool::kPoolLayoutTable.value();
    *StageEventTable = saved_table_;
    StageEventFixture::TearDown();
  }

  // Looks the task up on each call and does not check the result, so it may be used only while the
  // task made in SetUp exists.
  static object_pool::PoolWorkArea& Pool() {
    return *GuestRecord<object_pool::PoolWorkArea>(tasks::FindTaskWorkArea(object_pool::kPoolTaskId));
  }
  // The row is cast to an unsigned index without a range check. Callers must not pass a negative
  // row, which is why the table tests check for -1 first.
  static uint8_t Marks(int32_t row) { return S().progress.rows[static_cast<size_t>(row)].flags; }
  // The status record holds rows as addresses, not indices, so expectations on current_row and
  // next_row have to go through this conversion.
  static uint32_t RowAt(int32_t row) { return StageEventRowAddress(row, "test"); }

  StageEventRows saved_table_{};
};

// --- the progress block ---

TEST_F(EventSequenceTest, TheBlockIsCopiedOutAndItsCompletedByteAnswered) {
  // The completed byte is answered as a signed value: 0xFE comes back as -2.
  S().progress.completed = 0xFE;
  S().progress.rows[3].stage = 7;
  GuestStackScratch out(sizeof(StageProgressBlock));
  // The buffer is filled with a pattern first, so a field the copy skipped would not match by
  // chance.
  std::memset(out.as<uint8_t>(), 0x5A, sizeof(StageProgressBlock));
  EXPECT_EQ(GetStageEventBlock(out.address()), -2);
  EXPECT_EQ(std::memcmp(out.as<uint8_t>(), &S().progress, sizeof(StageProgressBlock)), 0);
  EXPECT_EQ(GetStageEventBlock(0), -2) << "a null buffer copies nothing";
  EXPECT_EQ(S().progress.rows[3].stage, 7) << "the caller's bytes never reach the record";
}

TEST_F(EventSequenceTest, RecordingTakesTheLevelBeforeUnderFlag22WhenItWasLeftOpen) {
  struct Case {
    const char* name;
    uint32_t game_flags;
    int32_t level;
    uint8_t before_marks;
    int32_t recorded;
  };
  // The level before is taken only when flag 22 is set, the level is above 0, and that earlier row
  // is recorded but not cleared. With level 2 and row 1 marked recorded, the result is 1; adding
  // the cleared mark to row 1 gives 2 again.
  const Case cases[] = {
      {"flag clear", 0u, 2, kProgressRecorded, 2},
      {"flag 22, level 0", flow::kGameFlag22, 0, 0, 0},
      {"flag 22, the level before open", flow::kGameFlag22, 2, kProgressRecorded, 1},
      {"flag 22, the level before cleared", flow::kGameFlag22, 2, kProgressRecorded | kProgressCleared, 2},
      {"flag 22, the level before not recorded", flow::kGameFlag22, 2, 0, 2},
  };
  for (const Case& c : cases) {
    ResetStageEventStatus();
    flow::gGameState->flags = c.game_flags;
    flow::SetGameValueC(c.level);
    // Level 0 has no row before it, and the subtraction would turn into a huge index.
    if (c.level > 0) S().progress.rows[static_cast<size_t>(c.level - 1)].flags = c.before_marks;
    RecordStageEventLevel();
    EXPECT_EQ(S().recorded_level.get(), c.recorded) << c.name;
    EXPECT_NE(Marks(c.recorded) & kProgressRecorded, 0) << c.name;
  }
}

TEST_F(EventSequenceTest, RecordingCountsAStagePlayedInTheMainGameAndTheTwentiethUnlocksItem34) {
  struct Case {
    const char* name;
    int32_t app_mode, front_end_mode;
    uint32_t count_after;
  };
  // Counting needs application mode 7 together with front-end mode 0. The last case shows that -1
  // is not treated like 0.
  const Case cases[] = {
      {"the main game", 7, 0, 1}, {"another application mode", 4, 0, 0}, {"the event menu", 7, 3, 0},
      {"a reset front end", 7, -1, 0}};
  for (const Case& c : cases) {
    // Brings the counter back to 0, so count_after is the effect of this case alone.
    settings::ResetAllSettings();
    app_modes::gAppModeRecord->current_mode = c.app_mode;
    *ui::gFrontEndMode = c.front_end_mode;
    RecordStageEventLevel();
    EXPECT_EQ(settings::GetGameOptions()->counters[9].get(), c.count_after) << c.name;
  }
  settings::ResetAllSettings();
  app_modes::gAppModeRecord->current_mode = 7;
  *ui::gFrontEndMode = 0;
  // Starting at 18 puts the first call at 19 and the second at 20, so both sides of the limit are
  // seen.
  settings::GetGameOptions()->counters[9] = 18u;
  RecordStageEventLevel();
  EXPECT_EQ(settings::GetGameOptions()->unlocked_high.get(), 0u) << "19 stages";
  RecordStageEventLevel();
  EXPECT_EQ(settings::GetGameOptions()->counters[9].get(), 20u);
  // The unlocked items are bits spread over two 32-bit words: item 34 is bit 34 - 32 = 2 of the
  // high word, and the low word stays 0.
  EXPECT_EQ(settings::GetGameOptions()->unlocked_high.get(), 1u << 2) << "item 34 at the 20th";
  EXPECT_EQ(settings::GetGameOptions()->unlocked_low.get(), 0u);
  // The shared overlay object is global, so it is removed here and does not stay behind for the
  // next test.
  ui::DestroySharedOverlayObject();
}

TEST_F(EventSequenceTest, ClearedAndResultMarksFallBackToTheCurrentLevel) {
  struct Case {
    const char* name;
    int32_t recorded;
    int32_t result;
    int32_t marked;
    uint8_t marks;
  };
  // Only a recorded level of -1 falls back to the current level; 0 is a real level and is used as
  // it is. The positive mark needs a result above 0, so 0 and -3 get the plain result mark. Level
  // 40 is still returned but has no row to mark.
  const Case cases[] = {
      {"before any record", -1, 1, 4, kProgressCleared | kProgressResult | kProgressResultPositive},
      {"after the exit", 0, 0, 0, kProgressCleared | kProgressResult},
      {"recorded, negative result", 2, -3, 2, kProgressCleared | kProgressResult},
      {"a level outside the block", 40, 1, -1, 0},
  };
  for (const Case& c : cases) {
    ResetStageEventStatus();
    // The current level is 4, a value that no case records, so a mark on row 4 can come only from
    // the fallback.
    flow::SetGameValueC(4);
    S().recorded_level = c.recorded;
    EXPECT_EQ(MarkStageEventLevelCleared(), c.recorded == -1 ? 4 : c.recorded) << c.name;
    MarkStageEventResult(c.result);
    if (c.marked >= 0) {
      EXPECT_EQ(Marks(c.marked), c.marks) << c.name;
    } else {
      // Comparing the whole block with an empty one also catches a mark written to a wrong row,
      // which checking a single row would miss.
      const StageProgressBlock empty{};
      EXPECT_EQ(std::memcmp(&S().progress, &empty, sizeof(empty)), 0) << c.name << ": nothing marked";
    }
  }
}

// --- the completion check ---

class CompletionTest : public EventSequenceTest {
 protected:
  // Node manager task 7 is created and given one pass before a test begins, since the tests write
  // directly into its work area.
  void SetUp() override {
    EventSequenceTest::SetUp();
    ASSERT_EQ(nodes::CreateNodeManagerTask(0), 1u);
    tasks::RunTaskPass();
  }
  static void ScriptComplete() {
    nodes::NodeManagerWork* w = nodes::FindNodeManagerWork();
    // Stands in for a script that has run to its end. The bit is or-ed in, so the manager's other
    // flags keep their values.
    w->manager_flags = w->manager_flags | nodes::kScriptComplete;
  }
  // Through the settings' own setter, as the game options screen commits.
  static void SetOptionThirteen(uint8_t value) {
    // The setter takes a whole options record, so the current one is copied and a single byte
    // changed; the other options are committed with the values they had.
    GuestStackScratch scratch(sizeof(settings::GameOptions));
    const GuestPtr<settings::GameOptions> copy(scratch.address());
    *copy = *settings::GetGameOptions();
    copy->bytes[kOptionThirteen] = value;
    settings::SetGameOptions(copy);
  }
  static constexpr int32_t kPlayMode = 7;
  static constexpr int32_t kOptionThirteen = 13;
};

TEST_F(CompletionTest, WithTheGateClosedTheEventEndsInTheUpdateTheScriptCompletes) {
  S().flags = StageEventFlag::EventClock;
  player::PlayerScoreBlock& record = Record();
  record.run_score = 15;  // recorded as 10
  record.run_tally = 20;
  record.run_peak_level = 5;  // value class 3
  // The stage row picks the statistics record, while the progress marks follow the current level.
  // That is why the result below lands in stages[6] but the marks in progress row 0.
  flow::SetStageRow(6);
  // The script is not complete yet, so this call must leave the event running and start no
  // transition.
  CheckStageEventCompletion(Status());
  EXPECT_FALSE(Has(StageEventFlag::EventDone));
  EXPECT_EQ(S().transition_step.get(), 0);

  ScriptComplete();
  CheckStageEventCompletion(Status());
  EXPECT_TRUE(Has(StageEventFlag::EventDone));
  EXPECT_FALSE(Has(StageEventFlag::EventClock));
  EXPECT_TRUE(Has(StageEventFlag::Leader | StageEventFlag::Owner));
  EXPECT_EQ(S().result_step.get(), 0);
  // Masking and comparing with the same constant requires all of its bits, not just one of them.
  EXPECT_EQ(Marks(0) & kProgressFinished, kProgressFinished);
  EXPECT_EQ(S().progress.completed, 1);
  EXPECT_EQ(S().next_row.get(), RowAt(1));
  EXPECT_EQ(S().transition_step.get(), 1);
  EXPECT_EQ(record.stat10.get(), 1u) << "a win (S10) for the owner the closed gate makes";
  // The result in row 6's statistics: the score in the cell of value class 3
  // and player type 0, the tally in the run.
  const settings::StageStatsRecord& stats = settings::WorkPlayStats().stages[6];
  EXPECT_EQ(stats.value_count.get(), 1u);
  EXPECT_EQ(stats.value_average.get(), 10.0f);
  EXPECT_EQ(stats.cell_counts[3].get(), 1u);
  EXPECT_EQ(stats.cell_averages[3].get(), 10.0f);
  EXPECT_EQ(settings::gRunStats->extra_sum.get(), 20u);
  EXPECT_EQ(settings::gRunStats->value_calls.get(), 1);

  // The script's completion bit is still set, so only the done flag keeps this call from finishing
  // the event again and raising completed to 2.
  CheckStageEventCompletion(Status());
  EXPECT_EQ(S().progress.completed, 1) << "idle while the event is done";
}

TEST_F(CompletionTest, WithTheGateOpenTheRosterHandShakeAndCountdownEndTheEvent) {
  // A roster in its final phase whose other entry shares flags 0x8 and 0x20:
  // the gate is open; entry 0 is current and holds player 1 as its owner.
  roster::RosterRecord* created = korvend::test::StartFinalRoster();
  ASSERT_TRUE(created);
  roster::RosterRecord& r = *created;
  // 0x28 is 0x8 with 0x20, the two flags the entries share. The other entry's 0x29 has them plus
  // bit 0x1.
  r.flags = 0x28;
  r.entries[1].flags = 0x29;
  r.entries[0].player_id = 1;
  ASSERT_EQ(flow::CheckRosterGateA(), 1u);
  // No run score yet: the current player (id 0) leads.

  CheckStageEventCompletion(Status());
  EXPECT_EQ(S().result_step.get(), 0) << "nothing ready yet";
  // Step 0 ends when the other entry shows 0x20000, and step 1 when it shows 0x80000. The test
  // sets these bits in place of the other side, one at a time, to prove that each is waited for.
  r.entries[1].flags = r.entries[1].flags | 0x20000;  // the other entry is ready at row 0
  CheckStageEventCompletion(Status());
  EXPECT_EQ(S().result_step.get(), 1);
  // 0xa0000 is 0x20000 with 0x80000, so this side shows both of its own flags as soon as it enters
  // step 1.
  EXPECT_EQ(r.flags & 0xa0000u, 0xa0000u);
  EXPECT_NE(nodes::FindNodeManagerWork()->manager_flags & nodes::kForceComplete, 0u) << "task 7 is told to stop";
  CheckStageEventCompletion(Status());
  EXPECT_EQ(S().result_step.get(), 1) << "step 1 waits for the other entry's 0x80000";
  r.entries[1].flags = r.entries[1].flags | 0x80000;
  CheckStageEventCompletion(Status());
  EXPECT_EQ(S().result_step.get(), 2);
  EXPECT_EQ(r.deadline.get(), 3);
  EXPECT_FALSE(Has(StageEventFlag::EventDone)) << "the countdown runs";
  // Step 2 set the deadline to 3. Writing 0 ends the countdown at once, without running the frames
  // it would take.
  r.deadline = 0;
  CheckStageEventCompletion(Status());
  EXPECT_TRUE(Has(StageEventFlag::EventDone));
  EXPECT_TRUE(Has(StageEventFlag::Leader));
  EXPECT_FALSE(Has(StageEventFlag::Owner)) << "the roster entry's owner is player 1";
  EXPECT_EQ(Record().stat10.get(), 0u);
  EXPECT_EQ(r.flags & 0x20000u, 0u) << "the ready flag is taken back";
}

TEST_F(CompletionTest, TheResultCountdownEndsTheEventAtOnceWithoutTheRoster) {
  // Starts in step 1 with no roster present. A single call then has to freeze the run score, pass
  // the countdown and clear the step again.
  S().result_step = 1;
  CheckStageEventCompletion(Status());
  EXPECT_EQ(Record().run_frozen, 1u) << "the run score stops";
  EXPECT_TRUE(Has(StageEventFlag::EventDone)) << "the roster's countdown reads 0 without task 31";
  EXPECT_EQ(S().result_step.get(), 0);
}

TEST_F(CompletionTest, TheTableEndAndTheEarlyEndFinishTheSequence) {
  struct Case {
    const char* name;
    int32_t row;
    int32_t front_end;
    uint8_t row12_marks;
    uint8_t row13_marks;
    bool option_thirteen;  // the game options' byte 13 is 1, in play
    int32_t mode;
    int32_t end_result;
    int32_t next_row;
    int32_t transition_step;
  };
  const int32_t running = StageEventMode::Running;
  const int32_t finished = StageEventMode::Finished;
  // At row 3 the sequence ends with result 1, or 2 when row 13 has a result. At row 2 it ends
  // early with result 0, unless row 12 has a result or option 13 is on. Front-end mode 3 goes on
  // past row 3 to row 4.
  const Case cases[] = {
      {"the last row", 3, 0, 0, 0, false, finished, 1, -1, 0},
      {"the last row, row 13's result", 3, 0, 0, kProgressResult, false, finished, 2, -1, 0},
      {"before the 0x400 row", 2, 0, 0, 0, false, finished, 0, -1, 0},
      {"before the 0x400 row, row 12's result", 2, 0, kProgressResult, 0, false, running, 0, 3, 1},
      {"before the 0x400 row, option 13 on", 2, 0, 0, 0, true, running, 0, 3, 1},
      {"the last row, option 13 on", 3, 0, 0, 0, true, finished, 1, -1, 0},
      {"front-end mode 3 at the last row", 3, 3, 0, 0, false, running, 0, 4, 1},
  };
  for (const Case& c : cases) {
    ResetStageEventStatus();
    // A finished case leaves game flag 30 raised. Without this reset the next running case would
    // still read a stage end request.
    flow::gGameState->flags = 0u;
    // The run's count carries over from case to case, so each case is checked against the value it
    // started with.
    const uint32_t sequences = settings::gRunStats->tally_c;
    S().mode = running;
    *ui::gFrontEndMode = c.front_end;
    // The options as the game options screen leaves them, read in play.
    app_modes::gAppModeRecord->current_mode = c.option_thirteen ? kPlayMode : 0;
    SetOptionThirteen(c.option_thirteen ? 1 : 0);
    // The option is read as on only if the mode and the option byte were both accepted. Stopping
    // here keeps a setup failure from looking like a wrong sequence end.
    ASSERT_EQ(settings::OptionByteThirteenIsOne() != 0u, c.option_thirteen) << c.name;
    flow::SetGameValueC(c.row);
    S().progress.rows[12].flags = c.row12_marks;
    S().progress.rows[13].flags = c.row13_marks;
    ScriptComplete();
    CheckStageEventCompletion(Status());
    EXPECT_EQ(S().mode.get(), c.mode) << c.name;
    EXPECT_EQ(S().end_result.get(), c.end_result) << c.name;
    // A finished sequence leaves no next row, which the record shows as address 0; the table
    // writes that as -1.
    EXPECT_EQ(S().next_row.get(), c.next_row < 0 ? 0u : RowAt(c.next_row)) << c.name;
    EXPECT_EQ(S().transition_step.get(), c.transition_step) << c.name;
    EXPECT_EQ(flow::IsGameFlag30() != 0u, c.mode == finished) << c.name << ": the stage end requested";
    if (c.mode == finished) {
      EXPECT_EQ(flow::gGameState->stage_end_code.get(), c.end_result) << c.name;
    }
    // Only cases that finish may add to the count, and by exactly one.
    EXPECT_EQ(settings::gRunStats->tally_c.get(), sequences + (c.mode == finished ? 1u : 0u))
        << c.name << ": a finished sequence is counted in the run";
  }
  SetOptionThirteen(0);
}

// The event's result and the completed sequence live in the save image's
// statistics: the run's end folds the count in, and both come back from
// block A after the image is sealed and loaded again.
TEST_F(CompletionTest, TheResultAndTheCompletedSequenceSurviveTheSaveImagesSealAndReload) {
  flow::CurrentFrameRecord().hold_word = 0;  // statistics are recorded
  Record().run_score = 37;  // recorded as 30
  Record().run_tally = 4;
  Record().run_peak_level = 1;  // value class 1
  flow::SetStageRow(2);
  flow::SetGameValueC(3);  // the last row: the sequence ends with this event
  S().mode = StageEventMode::Running;
  ScriptComplete();
  CheckStageEventCompletion(Status());
  ASSERT_EQ(S().mode.get(), StageEventMode::Finished);
  // The finished sequence is so far counted only in the run's statistics. This has to come before
  // the image is cleared, or there would be nothing to load back.
  settings::FinishPlayRun();

  // Wiping the working image shows that the values below come from the reloaded save and not from
  // memory left over.
  std::memset(static_cast<void*>(settings::gSaveWorkImage.get()), 0, sizeof(core::SaveImage));
  settings::LoadOrResetSaveImage();
  const settings::PlayStats& stats = settings::WorkPlayStats();
  EXPECT_EQ(stats.tally_c_total.get(), 1u) << "one completed sequence";
  EXPECT_EQ(stats.stages[2].cell_counts[1].get(), 1u);
  // With a single sample the average is the sample itself, so the recorded 30 appears unchanged.
  EXPECT_EQ(stats.stages[2].cell_averages[1].get(), 30.0f);
  EXPECT_EQ(stats.stages[2].value_average.get(), 30.0f);
}

TEST_F(CompletionTest, TheRunsCompletedSequencesStopAtTheirLimit) {
  // This is the largest 32-bit value; adding one would wrap to 0, so the count must stay where it
  // is.
  settings::gRunStats->tally_c = 0xFFFFFFFFu;
  flow::SetGameValueC(3);
  S().mode = StageEventMode::Running;
  ScriptComplete();
  CheckStageEventCompletion(Status());
  ASSERT_EQ(S().mode.get(), StageEventMode::Finished);
  EXPECT_EQ(settings::gRunStats->tally_c.get(), 0xFFFFFFFFu);
}

// --- the transition ---

class TransitionTest : public EventSequenceTest {
 protected:
  // A transition from row 0 to `next` begun by the completion check.
  void Begin(int32_t next) {
    // Sets by hand the fields that the completion check would leave. The flag word is assigned as
    // a whole, so a test that needs another flag has to raise it after this call.
    S().current_row = RowAt(0);
    S().next_row = RowAt(next);
    S().transition_step = 1;
    S().flags = StageEventFlag::EventDone;
    S().mode = StageEventMode::Running;
  }
  void Run() {
    // One update of the sequence followed by one step of the pool. In this order the pool can act
    // on a request in the same update that raised it.
    RunStageEventTransition(Status());
    object_pool::RunPoolTransition(Pool());
  }
  // Steps 1 to 4, step 3 waiting for the pool's extra layer to fade in:
  // the transition stands at step 4.
  void ReachChoice() {
    // A single update carries the transition through steps 1 and 2 and stops at 3, where it waits
    // for the pool.
    Run();
    EXPECT_EQ(S().transition_step.get(), 3);
    RunWhile(3);
    EXPECT_EQ(S().transition_step.get(), 4);
  }
  // Updates until the step leaves `step`; their number.
  int32_t RunWhile(int32_t step, int32_t limit = 1000) {
    int32_t n = 0;
    // The limit ends the loop if the step never changes. The count returned is then the limit, and
    // the caller's next check of the step fails.
    while (S().transition_step == step && n < limit) {
      Run();
      ++n;
    }
    return n;
  }
};

TEST_F(TransitionTest, APlainRowFadesAndCommitsTheNextEvent) {
  // The run score, chain timer and script step start with values other than 0, so the zeros
  // expected after the commit prove that it reset them.
  Record().run_score = 40;
  Record().chain_timer = 50.0f;
  Begin(3);
  S().script_step = 2;
  ReachChoice();
  EXPECT_EQ(Pool().transitionRequest, 1u);
  EXPECT_EQ(S().result_show_state.get(), 1) << "the result show started";
  Run();
  EXPECT_EQ(S().transition_step.get(), 5);
  const int32_t n = tasks::ScaleByFrameFactorToInt(1.0f);
  // With a fade of one frame or less, the tolerance of one update below would prove nothing.
  ASSERT_GT(n, 1);
  // State 3 is the result show's end. The commit and the detours wait for it, and the test sets it
  // instead of running the show.
  S().result_show_state = 3;
  const int32_t fade_updates = RunWhile(5) + RunWhile(6);
  EXPECT_NEAR(fade_updates, n, 1) << "the fade takes the unit's frames (the float sum may fall short by a step)";
  EXPECT_EQ(S().transition_step.get(), 0) << "no detours; the closed gate passes step 9 and commits at once";
  EXPECT_FLOAT_EQ(S().fade_level.get(), 1.0f);
  EXPECT_EQ(Pool().pendingLayout.get(), -1) << "the pool took the stage's layout";
  EXPECT_EQ(Pool().transitionReady, 1u);

  EXPECT_EQ(S().current_row.get(), RowAt(3));
  EXPECT_EQ(S().next_row.get(), 0u);
  EXPECT_EQ(S().next_row_word.get(), 0u);
  // The level goes up by one even though the table row moved from 0 to 3; the commit counts levels
  // apart from the row it takes.
  EXPECT_EQ(flow::GetGameValueC(), 1);
  EXPECT_EQ(flow::GetStageNumber(), 0);
  EXPECT_TRUE(Has(StageEventFlag::EventClock | StageEventFlag::Committed));
  EXPECT_FALSE(Has(StageEventFlag::EventDone));
  EXPECT_FALSE(Has(StageEventFlag::Fading));
  // The commit marks the row of the new level, 1, and not table row 3.
  EXPECT_EQ(Marks(1), kProgressVisited);
  EXPECT_EQ(S().banner_state.get(), 1);
  EXPECT_EQ(S().script_step.get(), 0) << "the next stage's list starts afresh";
  EXPECT_EQ(Pool().skipFadeOut, 0u) << "the row has no detour";
  EXPECT_EQ(Record().run_score.get(), 0u) << "a new run";
  EXPECT_EQ(float{Record().chain_timer}, 0.0f) << "the chain ends";
  EXPECT_EQ(services::GetEventCommitNotice().row, 1);
  EXPECT_EQ(services::GetEventCommitNotice().choice, 0);
}

TEST_F(TransitionTest, AHoldRequestInEveryUpdateKeepsStepThree) {
  Begin(3);
  Run();
  // Held past the pool's fade-in, the step stays; released, it moves on.
  for (int i = 0; i < 100; ++i) {
    // The request is raised again before each update, so the result does not depend on how long a
    // single request lasts.
    S().flags = S().flags | StageEventFlag::HoldTransition;
    Run();
    ASSERT_EQ(S().transition_step.get(), 3) << "update " << i;
  }
  // The pool's fade has already arrived, so the hold flag was the only thing that kept the
  // transition in step 3.
  ASSERT_EQ(object_pool::IsTask11ValueNear(), 1u);
  S().flags = S().flags & ~StageEventFlag::HoldTransition;
  Run();
  EXPECT_EQ(S().transition_step.get(), 4);
}

TEST_F(TransitionTest, BothDetoursRunInOrderBeforeTheCommit) {
  // Row 2 asks for both detours, which the transition enters one after the other from step 7.
  Begin(2);
  ReachChoice();
  EXPECT_TRUE(Has(StageEventFlag::DetourAhead));
  Run();
  RunWhile(5);
  RunWhile(6);
  EXPECT_EQ(S().transition_step.get(), 7);
  EXPECT_EQ(S().mode.get(), StageEventMode::Running) << "the detours wait for the result show";
  S().result_show_state = 3;
  // Step 7 is left only after both detours. Each is entered by changing the mode, and the
  // transition goes on once the mode is Running again: first Clear, then Interlude, then the
  // commit.
  Run();
  EXPECT_EQ(S().mode.get(), StageEventMode::Clear);
  // The test hands the mode back in place of the stage clear, which would do so at its end.
  S().mode = StageEventMode::Running;
  Run();
  EXPECT_EQ(S().mode.get(), StageEventMode::Interlude);
  EXPECT_EQ(S().transition_step.get(), 7);
  S().mode = StageEventMode::Running;
  Run();
  EXPECT_EQ(S().transition_step.get(), 0);
  EXPECT_EQ(Pool().skipFadeOut, 1u) << "the committed row has detours";
  EXPECT_FALSE(Has(StageEventFlag::DetourAhead));
}

// Stage 0's own rows: the end of the choice row's event leads through the
// transition into the stage clear, whose panel board (key 1) sets up its
// markers and runs over the clear's scene.
TEST_F(TransitionTest, TheEventAfterTheChoiceRowEndsInTheStageClearsPanelBoard) {
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
  // The stack is built only if it has no capacity yet, so a stack that already exists is left
  // alone.
  if (math::gMatrixStack->capacity == 0) math::ConstructMatrixStack();
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);  // the board's panel and marker models
  ASSERT_EQ(nodes::CreateNodeManagerTask(0), 1u);
  korvend::test::CreateKeyedActivitiesNow();
  tasks::RunTaskPass();
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  // The level and the current row must both name row 1: the completion check finds the next row
  // from the level, while the transition works from the row address.
  flow::SetGameValueC(1);
  S().current_row = RowAt(1);
  S().mode = StageEventMode::Running;
  nodes::NodeManagerWork* w = nodes::FindNodeManagerWork();
  w->manager_flags = w->manager_flags | nodes::kScriptComplete;
  CheckStageEventCompletion(Status());
  ASSERT_EQ(S().mode.get(), StageEventMode::Running) << "the sequence goes on after row 1";
  ASSERT_EQ(S().next_row.get(), RowAt(2));
  ASSERT_EQ(S().transition_step.get(), 1);
  // Runs up to step 7 with a limit on the updates, so a stuck fade is reported by the assertion
  // below and does not hang the test.
  for (int i = 0; i < 1000 && S().transition_step != 7; ++i) Run();
  ASSERT_EQ(S().transition_step.get(), 7) << "the fade never ended";
  S().result_show_state = 3;  // the result show is over
  Run();
  ASSERT_EQ(S().mode.get(), StageEventMode::Clear) << "transition step " << S().transition_step.get();

  EXPECT_EQ(RunStageClear(Status()), 0u) << "the clear's scene plays";
  const uint32_t board = figures::FindTask47Entry(1);
  ASSERT_NE(board, 0u) << "no panel board at the clear";
  EXPECT_EQ(figures::FindTask47Entry(2), 0u) << "key 2 belongs to stages 13 and 14";
  // The board sets up its markers in its own task passes, so a few are run before the handles are
  // read.
  for (int i = 0; i < 10; ++i) tasks::RunTaskPass();
  // The first and the last marker stand for the whole row: if setup had stopped partway, the last
  // handle would be empty.
  for (int32_t k : {0, figures::kActivityMarkerCount - 1}) {
    EXPECT_TRUE(*figures::MarkerHandle(figures::ActivityBodyOf(board), k)) << "marker " << k;
  }
  EXPECT_EQ(figures::FindTask47Entry(1), board) << "the board runs while the clear's scene plays";
  EXPECT_EQ(figures::IsTask47EntryDone(1), 0u);
  TakeLayerMode();
  EXPECT_EQ(RunStageClear(Status()), 1u) << "the clear ends with its scene";
  // The board is a task entry, so one more pass is run before checking that it has gone with the
  // clear.
  tasks::RunTaskPass();
  EXPECT_EQ(figures::FindTask47Entry(1), 0u) << "and so does its board";
}

TEST_F(TransitionTest, AChoiceRowWaitsForTheChoiceAndTakesItsColumn) {
  (*StageEventTable)[1] = StageEventRow{be_u32{kStageEventRowChoose}, be_i32{4}, be_i32{9}, be_u32{0xFFFFFFFFu}};
  // The row just written offers stage 4 in column 0 and stage 9 in column 1, so choice 1 must lead
  // to stage 9.
  Begin(1);
  ReachChoice();
  Run();
  EXPECT_EQ(S().transition_step.get(), 4) << "the choice display waits for the result show";
  S().result_show_state = 3;
  Run();
  EXPECT_EQ(S().transition_step.get(), 11);
  EXPECT_TRUE(Has(StageEventFlag::ChoiceShown));
  // Several updates without an answer show that step 11 waits for the choice and not for a number
  // of frames.
  for (int i = 0; i < 3; ++i) Run();
  EXPECT_EQ(S().transition_step.get(), 11) << "no stage before the choice is made";
  S().choice = 1;
  // Answers in place of the choice display: the flag for a made choice goes up and the shown flag
  // goes down in the same write. The next update then returns to step 4, where the stage is
  // picked.
  S().flags = (S().flags | StageEventFlag::ChoiceMade) & ~StageEventFlag::ChoiceShown;
  Run();
  EXPECT_EQ(S().transition_step.get(), 4);
  Run();
  Run();
  EXPECT_EQ(S().next_stage.get(), 9);
  EXPECT_EQ(flow::GetNextStageNumber(), 9);
  S().result_show_state = 3;
  RunWhile(6);
  EXPECT_EQ(flow::GetStageNumber(), 9);
  EXPECT_EQ(services::GetEventCommitNotice().choice, 1);
}

TEST_F(TransitionTest, TheRowRulesPickTheColumn) {
  struct Case {
    uint32_t word;
    int32_t level;
    int32_t choice_before;
    bool made_before;
    int32_t stage;
  };
  // Word 0x0 uses the earlier choice only if it was made, else column 0; 0x20 keeps it either way.
  // Word 0x2 takes column 1 from level 4 on, and 0x4 from level 5 on. With 0x6 at level 4 the
  // lower limit decides. In the level cases the earlier choice is the opposite column, so the
  // level must override it.
  const Case cases[] = {
      {0x0, 6, 1, false, 4},   {0x0, 6, 1, true, 9},   {0x20, 0, 1, false, 9}, {0x2, 4, 0, false, 9},
      {0x2, 3, 1, false, 4},   {0x4, 5, 0, false, 9},  {0x4, 4, 1, false, 4},  {0x6, 4, 0, false, 9},
  };
  for (const Case& c : cases) {
    ResetStageEventStatus();
    (*StageEventTable)[1] = StageEventRow{be_u32{c.word}, be_i32{4}, be_i32{9}, be_u32{0xFFFFFFFFu}};
    flow::SetGameLevelSetting(c.level);
    Begin(1);
    S().choice = c.choice_before;
    ReachChoice();
    // Begin assigns the whole flag word, so the flag has to be raised after it to last until the
    // column is picked.
    if (c.made_before) S().flags = S().flags | StageEventFlag::ChoiceMade;
    // The stage is known by step 6, so the test stops there and leaves out the fade and the
    // commit.
    for (int i = 0; i < 5 && S().transition_step != 6; ++i) Run();
    EXPECT_EQ(S().next_stage.get(), c.stage) << "row word " << c.word << ", level " << c.level;
  }
}

TEST_F(TransitionTest, InFrontEndModeThreeTheFixedRowsSkipTheMenu) {
  *ui::gFrontEndMode = 3;
  flow::SetGameValueC(5);
  Begin(2);
  // An old choice of 1 is left in place to show that the fixed row sets it back to column 0.
  S().choice = 1;
  ReachChoice();
  Run();
  EXPECT_EQ(S().transition_step.get(), 5);
  EXPECT_EQ(S().choice.get(), 0);
  // This same row 2 runs both detours in the other front-end mode. Here their bits are taken out
  // of the copied row word, while the table is not checked.
  EXPECT_EQ(S().next_row_word.get() & (kStageEventRowFirstDetour | kStageEventRowSecondDetour), 0u)
      << "no detours in front-end mode 3";
}

TEST_F(TransitionTest, InFrontEndModeThreeNoMenuAnswerHoldsPlay) {
  *ui::gFrontEndMode = 3;
  flow::SetGameValueC(2);
  Begin(3);
  ReachChoice();
  // The flag is raised by hand so that its absence afterwards proves the waiting step takes it
  // back, which keeps play from starting before the menu is answered.
  S().flags = S().flags | StageEventFlag::IntroElapsed;
  Run();
  EXPECT_EQ(S().transition_step.get(), 4);
  EXPECT_FALSE(Has(StageEventFlag::IntroElapsed));
}

TEST_F(TransitionTest, TheMenuRestartGoesBackToThePickedLevel) {
  // Task 7 with the stage's layout, one of its nodes marked destroyed.
  const int32_t stage = flow::GetStageNumber();
  tools::NodeDataSpec layout;
  layout.scripts = {{{{0x1, 0, {{}}}}}};
  // The list is indexed by stage, so it needs one more entry than the stage number for the current
  // stage to have its script.
  layout.stage_scripts.assign(static_cast<size_t>(stage) + 1, 0);
  const std::vector<uint8_t> file = tools::BuildNodeData(layout).bytes;
  // The parser reads the data through a guest address, so the bytes built on the host are copied
  // into guest memory first.
  const uint32_t image = core::OperatorNew(static_cast<uint32_t>(file.size()));
  std::memcpy(GuestRecord<uint8_t>(image), file.data(), file.size());
  *nodes::gNodeData = image;
  nodes::ParseNodeDataFile();
  ASSERT_EQ(nodes::CreateNodeManagerTask(0), 1u);
  tasks::RunTaskPass();
  nodes::NodeManagerWork& nodes_work = *nodes::FindNodeManagerWork();
  nodes::NodeStateEntry* mark = nodes::GetOrAddNodeState(nodes_work, nodes::MakeNodeId(0, stage, 1, 0));
  ASSERT_NE(mark, nullptr);
  // Both fields get values that differ from a fresh entry's, so the zeros checked below can come
  // only from the layout being set up again.
  mark->destroyed = 1;
  mark->damage = -1;
  *ui::gFrontEndMode = 3;
  flow::SetGameValueC(3);
  S().progress.start_row = 1;
  // The rows carry several marks, so the test can tell a row cut back to the visited mark from one
  // that was never touched.
  S().progress.rows[1].flags = 0xF3;
  S().progress.rows[3].flags = 0xF3;
  S().recorded_level = 3;
  Begin(3);
  S().rewind_request = 1;
  ReachChoice();
  Run();
  // No menu record in this test: the menu's primary answer reads 0.
  EXPECT_EQ(S().rewind_request, 0);
  EXPECT_EQ(S().transition_step.get(), 5);
  // The level is left one below the picked level 0, because the commit adds one: -1 + 1 = 0.
  EXPECT_EQ(flow::GetGameValueC(), -1);
  EXPECT_EQ(S().next_row.get(), RowAt(0));
  EXPECT_EQ(S().progress.completed, 0);
  EXPECT_EQ(Marks(1), kProgressVisited);
  EXPECT_EQ(Marks(3), kProgressVisited) << "the picked level is below the current one";
  // With -1 here, later marks fall back to the current level and do not go to the abandoned level
  // 3.
  EXPECT_EQ(S().recorded_level.get(), -1);
  EXPECT_EQ(mark->destroyed, 0) << "the stage's layout set up again at once";
  EXPECT_EQ(mark->damage, 0);
  EXPECT_EQ(nodes_work.state_reset_pending, 1) << "and once more at the script's next reset";
  *nodes::gNodeData = 0u;
}

// --- the message script ---

class ScriptTest : public EventSequenceTest {
 protected:
  // The script takes its progress from the current player, so that pointer must be set to record
  // 0, the record Progress writes to.
  void SetUp() override {
    EventSequenceTest::SetUp();
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    Progress(0.0f);
  }
  static void Progress(float p) { player::PlayerRecordAt(0)->scalar_a = p; }
  void Run() { RunStageEventScript(Status()); }
  static constexpr int kMessageFrameLimit = 2000;
};

TEST_F(ScriptTest, PassedThresholdsAndRefusedStartsFireInOneFrame) {
  struct Case {
    int32_t stage;
    float progress;
    int32_t steps;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // At progress 0.25 stage 0 fires one step, and at 0.6 its remaining two, because a step that
  // waits for a message has nothing to wait for when the start was refused. NaN counts as past a
  // threshold, so it also gives 3. Stage 17 goes from 0 steps at 0.1 to 3 at 0.13.
  const Case cases[] = {
      {0, 0.0f, 0},   {0, 0.25f, 1},  {0, 0.6f, 3},  {0, nan, 3},   {6, 0.85f, 3},  {7, 0.85f, 3},  {7, 0.5f, 0},
      {9, 0.0f, 4},   {16, 0.0f, 1},  {19, 0.0f, 1}, {22, 0.0f, 1}, {18, 1.0f, 0},  {20, 1.0f, 0},  {21, 1.0f, 0},
      {23, 1.0f, 0},  {-1, 1.0f, 0},  {17, 0.13f, 3}, {17, 0.1f, 0}, {12, 0.0f, 3},
  };
  for (const Case& c : cases) {
    // The reset comes before the stage is set; without it the steps fired for the previous stage
    // would still be counted.
    ResetStageEventStatus();
    S().stage = c.stage;
    Progress(c.progress);
    Run();
    EXPECT_EQ(S().script_step.get(), c.steps) << "stage " << c.stage << ", progress " << c.progress;
    if (c.steps > 0) {
      // A refused start must not leave its id behind, or later steps would wait for a message that
      // never showed.
      EXPECT_EQ(S().overlay_id.get(), -1) << "stage " << c.stage << ": refused without task 54";
    }
  }
}

TEST_F(ScriptTest, ACommittedUpdateAdvancesNeitherSequence) {
  S().stage = 0;
  S().intro_message_step = 1;
  Progress(1.0f);
  // On the update that carries the commit flag both sequences stand still, though the intro is due
  // and the progress is past the thresholds. Clearing the flag lets them run through in one call:
  // the intro from 1 to 5 and the script from 0 to 3.
  S().flags = StageEventFlag::Committed;
  Run();
  EXPECT_EQ(S().intro_message_step.get(), 1);
  EXPECT_EQ(S().script_step.get(), 0);
  S().flags = 0u;
  Run();
  EXPECT_EQ(S().intro_message_step.get(), 5) << "refused starts let each intro message follow at once";
  EXPECT_EQ(S().script_step.get(), 3);
  Run();
  EXPECT_EQ(S().script_step.get(), 3) << "the list stays idle past its end";
}

// With task 54 a started message stops the update's steps at the next done
// step; a start that task 54 refuses (a lower priority than the message it
// shows) lets that done step fire at once.
TEST_F(ScriptTest, WithTaskFiftyFourTheStepsFireUpToTheDoneStepBehindAStartedMessage) {
  struct Case {
    int32_t stage;
    float progress;
    int32_t steps;
  };
  // Stage 9 shows the difference most clearly: at the same progress it fires 4 steps without task
  // 54 but stops after 1 here, because its first message has started and the next step waits for
  // it.
  const Case cases[] = {{0, 1.0f, 3}, {1, 1.0f, 1}, {3, 1.0f, 1}, {9, 0.0f, 1}, {8, 1.0f, 4}};
  flow::gGameState->mask_word = 0u;
  ASSERT_EQ(camera::CreateOverlayEffectTask(0), 1u);
  tasks::RunTaskPass();  // its init
  for (const Case& c : cases) {
    ResetStageEventStatus();
    // A message left from the previous case could refuse this stage's first start by its priority
    // and change the number of steps.
    camera::CancelOverlayEffect();
    S().stage = c.stage;
    Progress(c.progress);
    Run();
    EXPECT_EQ(S().script_step.get(), c.steps) << "stage " << c.stage;
    EXPECT_NE(camera::GetOverlayEffectId(), -1) << "stage " << c.stage << ": a message shows";
  }
  camera::CancelOverlayEffect();
}

// With task 54 and the demo data's message model, a message that starts
// holds the done step after it until task 54 has closed it: stage 0's first
// message (one of four), then its second, then the done step's third.
TEST_F(ScriptTest, AStartedMessageHoldsTheNextDoneStepUntilTaskFiftyFourClosesIt) {
  // The scene bank module is cleared and then constructed before the bank with the message model
  // goes in, so the order of these calls must stay.
  std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
  scene::ConstructSceneBankModuleGlobal();
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);  // the message model
  flow::gGameState->mask_word = 0u;
  ASSERT_EQ(camera::CreateOverlayEffectTask(0), 1u);
  tasks::RunTaskPass();  // its init
  // Frames of task 54, the script run after each while the message shows
  // (its step stays); the number until the message has closed, or -1.
  const auto show = [&](float progress) {
    Progress(progress);
    const int32_t step = S().script_step;
    for (int frame = 1; frame <= kMessageFrameLimit; ++frame) {
      tasks::RunTaskPass();
      // The check comes between the task pass and the script's update, so the script has not yet
      // reacted when the closing frame is returned. The caller makes that update itself and can
      // see what it starts.
      if (camera::IsOverlayEffectActive(-1) == 0u) return frame;
      Run();
      // A step that moves on while the message still shows is the error this test looks for. The
      // -1 then fails the caller's check for more than one frame.
      if (S().script_step != step) return -1;
    }
    return -1;
  };
  S().stage = 0;
  Progress(0.25f);
  Run();
  ASSERT_EQ(S().script_step.get(), 1);
  const int32_t first = S().overlay_id;
  // The first step picks at random among four messages, so any of the four ids is right.
  EXPECT_TRUE(first == 0x55003220 || first == 0x55003221 || first == 0x5500334b || first == 0x5500334c)
      << std::hex << first;
  EXPECT_EQ(camera::GetOverlayEffectId(), first);
  EXPECT_GT(show(0.25f), 1) << "the first message shows for a while";
  Run();
  EXPECT_EQ(S().script_step.get(), 1) << "the next threshold is not passed";

  Progress(0.6f);
  Run();
  EXPECT_EQ(S().overlay_id.get(), 0x53003302);
  EXPECT_EQ(S().script_step.get(), 2) << "the done step waits for the second message";
  EXPECT_GT(show(0.6f), 1);
  Run();
  EXPECT_EQ(S().overlay_id.get(), 0x53004302) << "the done step started the third once the second closed";
  EXPECT_EQ(S().script_step.get(), 3);
  EXPECT_EQ(camera::IsOverlayEffectActive(0x53004302), 1u);
  // The cancel is followed by one pass, so task 54 can act on it before the test ends.
  camera::CancelOverlayEffect();
  tasks::RunTaskPass();
}

// Every message the script can start has its text: the intro's four and
// each id of every stage's steps.
TEST_F(ScriptTest, EveryMessageTheScriptStartsIsAListedOverlayEffect) {
  for (int32_t id : {0x53004300, 0x53004301, 0x53003200, 0x53003300}) {
    // The lookup answers a negative index for an id that is not listed, and index 0 is a valid
    // entry.
    EXPECT_GE(camera::FindOverlayEffectIndex(id), 0) << std::hex << "intro message 0x" << id;
  }
  for (int32_t stage = 0; stage < kScriptStageCount; ++stage) {
    for (const ScriptStep& step : ScriptStepsOfStage(stage)) {
      // A step uses as many of its ids as its action can pick from: one for Single, two for
      // RandomA and four otherwise. Checking more than that would read ids the step does not use.
      const int count = step.action == ScriptAction::Single ? 1 : step.action == ScriptAction::RandomA ? 2 : 4;
      for (int k = 0; k < count; ++k) {
        EXPECT_GE(camera::FindOverlayEffectIndex(step.ids[k]), 0)
            << "stage " << stage << std::hex << ": message 0x" << step.ids[k];
      }
    }
  }
}

TEST_F(ScriptTest, IntroMessagesRunForStagesWithoutSteps) {
  // Stage 20 fires no steps at any progress tested above, so the move from 1 to 5 shows that the
  // intro does not depend on the stage's list.
  S().stage = 20;
  S().intro_message_step = 1;
  Run();
  EXPECT_EQ(S().intro_message_step.get(), 5);
  EXPECT_EQ(S().script_step.get(), 0);
}

}  // namespace
}  // namespace korvend::stage_events::test

namespace korvend::stage_events::test {
namespace {

// --- task 48 ---

class SceneLayerWaitTest : public StageEventFixture {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. If creating the
  // task failed, the test would still go on to read the work area.
  SceneLayerWaitWork& Made() {
    EXPECT_EQ(CreateSceneLayerWaitTask(), 1u);
    const tasks::TaskPtr task = tasks::FindTaskById(kSceneLayerWaitTaskId);
    EXPECT_TRUE(task);
    return *GuestRecord<SceneLayerWaitWork>(tasks::GetTaskWorkArea(task));
  }
  // One task pass with task 39 playing a mode (or none).
  void Pass(bool mode_on) {
    // The mode id and the flag word are set together, so the layer never shows a mode without its
    // flag, and the wait sees the change within the same pass.
    Layer()->mode_id = mode_on ? 2 : 0;
    Layer()->flags = mode_on ? 1u : 0u;
    tasks::RunTaskPass();
  }
};

TEST_F(SceneLayerWaitTest, TheWaitFollowsTheLayersModeOnOffOnOff) {
  struct Case {
    const char* name;
    std::vector<bool> modes;
    uint32_t step;
  };
  // The wait moves one step at each expected change. For on, off, on, off it ends in the done step
  // after four passes; four passes of off leave it at 0, so passes alone do not advance it. Once
  // done, it ignores further modes.
  const Case cases[] = {
      {"on at the first update", {true}, 1},
      {"off throughout", {false, false, false, false}, 0},
      {"on, off, on, off", {true, false, true, false}, kSceneLayerWaitDone},
      {"later modes change nothing", {true, false, true, false, true, false}, kSceneLayerWaitDone},
  };
  for (const Case& c : cases) {
    tasks::DestroyAllTasks();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    // The old layer went with the destroyed tasks, so the fixture's stored pointer has to be
    // dropped before Layer() is called again.
    layer_ = GuestPtr<stage::SceneLayerWork>();
    *stage::gSceneLayerTask = 0u;
    Layer();
    SceneLayerWaitWork& w = Made();
    // Creating the task does not run its init. The first Pass does both the init and the first
    // check, so a single pass with the mode on already gives step 1.
    EXPECT_EQ(w.wait_frames.get(), 0) << c.name << ": the init waits for the next pass";
    for (bool on : c.modes) Pass(on);
    EXPECT_EQ(w.wait_step.get(), c.step) << c.name;
    // The init sets the frame count from the duration, and none of these cases uses any of it up,
    // not even those that reach the done step.
    EXPECT_EQ(w.wait_frames.get(), tasks::ScaleByFrameFactorToInt(*kSceneLayerWaitDuration)) << c.name;
  }
}

}  // namespace
}  // namespace korvend::stage_events::test
