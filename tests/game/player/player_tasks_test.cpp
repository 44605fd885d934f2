// The player tasks: the boot tasks 6 and 28, the stage tasks 'PLCT' and
// 'PLET', the pad scan and the entry checks of task 6.

#include "player_fixture.h"

#include "game/app_modes/app_mode_record.h"
#include "game/core/service_manager.h"
#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/settings/settings_records.h"
#include "game/player/player_module_bits.h"
#include "game/player/player_pad_task.h"
#include "game/player/player_slot_task.h"
#include "game/player/player_tasks.h"
#include "game/scene/model_instance.h"
#include "game/settings/remaining_count.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_calls.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"


namespace korvend::player {
namespace {

// Creates the player tasks on a fake clock, runs whole task passes and reads the effects from the
// records and the module state. Boot tasks run their init during creation, while the stage tasks'
// results are read after a first RunTaskPass. A test that needs time to pass moves gTestClock and
// then runs a pass. The pad scan, the front-end toggle and the continue check are called directly,
// without a pass. Records, pad slots and module flags are shared, so cases set their inputs again
// each time round.
int64_t gTestClock = 1000;
// Time stands still unless a test adds to the clock, so differences such as the 500 of play time
// come out exact. Nothing resets the value between tests; compare differences, not absolute times.
int64_t TestClock() { return gTestClock; }

class PlayerTasksTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    tasks::SetFrameTimeSource(&TestClock);
    *core::gServiceManagerRefs = 0;
    *core::gServiceManager = GuestPtr<core::ServiceManager>();
    // The reference count and the pointer were zeroed just above, so this starts without a manager
    // carried over from an earlier test.
    core::CreateServiceManager();
  }
  void TearDown() override {
    // Detaches the fake clock before the base fixture tears down, so it does not stay installed
    // for other tests.
    tasks::SetFrameTimeSource(nullptr);
    PlayerFixture::TearDown();
  }
};

tasks::TaskPtr Tagged(uint32_t tag) { return tasks::FindTaskByTag(tag); }

TEST_F(PlayerTasksTest, BootTasksRunEveryFrameAlsoWhilePausedAndCountPlayTime) {
  ASSERT_EQ(CreatePlayerSlotTask(), 1u);
  ASSERT_EQ(CreatePlayerPadTask(), 1u);
  const tasks::TaskPtr slots = tasks::FindTaskById(kPlayerSlotTaskId);
  ASSERT_TRUE(slots);
  EXPECT_EQ(slots->work_area, PlayerRecordsAddress());
  // No task pass has run yet, so whatever the init writes must have been written inside the create
  // call.
  EXPECT_EQ(Record(1).number, 2) << "the init ran at once";
  EXPECT_EQ(float{Record(0).clip_rate}, 1.0f);

  Record(0).flags = kPlayerLocal;
  Record(0).play_state = kPlayInPlay | kPlayJustEntered;
  // The stamp is what elapsed time is measured from. Taken now, it makes the pass after the 500
  // step add exactly 500.
  Record(0).clock_stamp = tasks::ClockNow();
  Record(1).play_state = kPlayInPlay;  // not local: task 6 leaves it alone
  Record(1).clock_stamp = tasks::ClockNow();
  // Paused, with a debug-pause request for task 28's key step to take.
  gPlayerModuleState->flags = 1u | kModulePauseEvent;
  gTestClock += 500;
  tasks::RunTaskPass();
  EXPECT_EQ(Record(0).play_time, 500) << "play time grows while paused";
  EXPECT_EQ(Record(0).play_state, kPlayInPlay) << "the entry bit lasts one frame";
  EXPECT_EQ(Record(1).play_time, 0);
  EXPECT_EQ(gPlayerModuleState->flags & kModulePauseEvent, 0u) << "task 28 ran while paused";

  // Stopped: the time stays, the stamp moves on.
  Record(0).play_state = kPlayInPlay | kPlayStopped;
  // If the stamp stood still while stopped, the stopped 500 would be added to the play time as
  // soon as play resumed.
  const int32_t before = Record(0).play_time;
  const uint32_t stamp = Record(0).clock_stamp;
  gTestClock += 500;
  tasks::RunTaskPass();
  EXPECT_EQ(Record(0).play_time, before);
  EXPECT_NE(Record(0).clock_stamp, stamp);
}

TEST_F(PlayerTasksTest, StageTasksAreMadeInTheirGroupsOverTheRecordsAndHeldOnRequest) {
  // The argument 2 makes both tasks start held; the tests that pass 0 see them run in the next
  // pass.
  ASSERT_EQ(PlayerTasksCreate(2), 1u);
  const tasks::TaskPtr control = Tagged(kPlayerControlTag);
  const tasks::TaskPtr effects = Tagged(kPlayerEffectTag);
  ASSERT_TRUE(control && effects);
  EXPECT_EQ(control->group, 6);
  EXPECT_EQ(effects->group, 9);
  EXPECT_EQ(control->work_area, PlayerRecordsAddress());
  EXPECT_NE(control->flags & tasks::kTaskHeld, 0u);
  EXPECT_NE(effects->flags & tasks::kTaskHeld, 0u);
  EXPECT_EQ(control->update_handler, GuestAddressOf<&PlayerControlUpdate>());
  EXPECT_EQ(effects->exit_handler, GuestAddressOf<&PlayerEffectsExit>());
}

TEST_F(PlayerTasksTest, ARefusedCreationIsReportedAndSetsNothing) {
  // Fills the task manager until CreateTask refuses. The ids start at 100 to keep clear of the
  // boot tasks' 6 and 28, which are looked up below.
  for (uint32_t id = 100; tasks::CreateTask(id, 0, 3); ++id) {
  }
  EXPECT_EQ(CreatePlayerSlotTask(), 0u);
  EXPECT_EQ(CreatePlayerPadTask(), 0u);
  EXPECT_EQ(PlayerTasksCreate(0), 0u);
  EXPECT_FALSE(tasks::FindTaskById(kPlayerSlotTaskId));
  EXPECT_FALSE(tasks::FindTaskById(kPlayerPadTaskId));
  EXPECT_FALSE(Tagged(kPlayerControlTag));
  EXPECT_EQ(Record(1).number, 2) << "no init ran over the records";
  // The slot task's init puts 1.0 here, as the boot test shows, so 0.0 proves that it did not run.
  EXPECT_EQ(float{Record(0).clip_rate}, 0.0f);
}

TEST_F(PlayerTasksTest, TheEffectsTaskCreatesAndDestroysBothModelInstances) {
  Record(0).body_kind = 1;
  Record(1).body_kind = 1;
  Record(0).effect_c = 0x1234;  // kept by the init
  Record(1).flags = kPlayerShowRequest | kPlayerLeaving;
  PlayerTasksCreate(0);
  tasks::RunTaskPass();
  EXPECT_NE(Record(0).model_instance, 0u) << "records out of play get their instance too";
  EXPECT_NE(Record(1).model_instance, 0u);
  EXPECT_EQ(Record(0).effect_c, 0x1234u);
  EXPECT_EQ(Record(1).flags & (kPlayerShowRequest | kPlayerLeaving), 0u);
  // 0x1234 is a made-up value that only had to survive the init; it is cleared so that the exit
  // handlers do not meet it.
  Record(0).effect_c = 0;
  tasks::KillTask(Tagged(kPlayerEffectTag));
  tasks::KillTask(Tagged(kPlayerControlTag));
  // The effects of the exits are read after one more pass following the kills.
  tasks::RunTaskPass();
  EXPECT_EQ(Record(0).model_instance, 0u);
  EXPECT_EQ(Record(1).model_instance, 0u);
  EXPECT_EQ(Record(0).stage_entry, 255) << "the control exit handles empty records";
}

TEST_F(PlayerTasksTest, TheEffectsUpdateSkipsRecordsOutOfPlayUnlessShownOrLeaving) {
  PlayerTasksCreate(0);
  tasks::RunTaskPass();
  // The control task's axes step clears the fade-in bit of a record in play.
  tasks::KillTask(Tagged(kPlayerControlTag));
  tasks::RunTaskPass();
  struct Case {
    uint32_t play_state;
    uint32_t flags;
    bool updated;
  };
  // Any one of the three is enough: the in-play bit, the leaving flag or the show request. Only
  // the first case has none of them.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, kPlayerLeaving, true}, {0, kPlayerShowRequest, true}};
  for (const Case& c : cases) {
    Record(1).play_state = c.play_state;
    Record(1).flags = c.flags | kPlayerFadeIn;
    // With the fade-in bit set, an update raises the level above 0, so the level tells whether the
    // record was updated. Starting each case from 0 keeps an earlier rise from counting.
    Record(1).fade_level = 0.0f;
    tasks::RunTaskPass();
    EXPECT_EQ(float{Record(1).fade_level} > 0.0f, c.updated) << c.play_state << " " << c.flags;
  }
}

TEST_F(PlayerTasksTest, StageTasksStopWhileThePlayerModuleIsPaused) {
  PlayerTasksCreate(0);
  tasks::RunTaskPass();
  Record(0).play_state = kPlayInPlay;
  // Used as a marker: the record update writes 1.0 here, so a value still at 0.0 after a pass
  // means that the update was skipped.
  Record(0).clip_rate = 0.0f;
  gPlayerModuleState->flags = 1;
  tasks::RunTaskPass();
  EXPECT_EQ(float{Record(0).clip_rate}, 0.0f);
  gPlayerModuleState->flags = 0;
  tasks::RunTaskPass();
  EXPECT_EQ(float{Record(0).clip_rate}, 1.0f) << "the record update runs again";
}

// The end of play through 'PLCT''s passes: the main player's last life
// gone, the pass after marks it out and asks for game over (no continues
// left, front-end mode not 1); the passes after leave it.
TEST_F(PlayerTasksTest, AMainPlayerWithoutLivesIsOutAndAsksForGameOverOnce) {
  PlayerTasksCreate(0);
  tasks::RunTaskPass();
  flow::gGameState->flags = 0u;
  // Set to -1 so that a request can be recognised; 11 is the step asked for at game over.
  flow::gGameState->requested_step = -1;
  *settings::gRemainingCount = 0;
  Record(0).play_state = kPlayInPlay;
  Record(0).count_a = 1;
  tasks::RunTaskPass();
  EXPECT_EQ(uint32_t{Record(0).play_state}, kPlayInPlay);
  Record(0).count_a = 0;
  tasks::RunTaskPass();
  EXPECT_EQ(uint32_t{Record(0).play_state}, kPlayOver);
  EXPECT_EQ(int32_t{flow::gGameState->requested_step}, 11);
  // Cleared by hand, since a second request would otherwise look the same as the first one still
  // standing.
  flow::gGameState->requested_step = -1;
  tasks::RunTaskPass();
  EXPECT_EQ(int32_t{flow::gGameState->requested_step}, -1) << "over: nothing again";
}

TEST_F(PlayerTasksTest, PadScanTurnsTheButtonsIntoEvents) {
  struct Case {
    uint32_t enable, latch, pressed, released, allowed;
    uint32_t new_latch, events;
  };
  // The latch and the events follow separate rules. Button 0x1 flips the latch even without bit
  // 31, but events appear only with it: enabled and unlatched gives latch 1 and event 0x10,
  // pressing again gives latch 0 and event 0x20.
  const Case cases[] = {
      {0, 0, 0x1, 0, 1, 0, 0},           // neither enabled nor latched: nothing read
      {1, 0, 0x1, 0, 1, 1, 0x10},        // the toggle latches and pauses
      {1, 0, 0x1, 0, 0, 1, 0},           // without bit 31: latched, no event
      {0, 1, 0x1, 0, 1, 0, 0x20},        // the toggle again resumes
      {0, 1, 0x0, 0x8, 1, 1, 0x8},       // latched, the second mask steps
      {0, 1, 0x0, 0x8, 0, 1, 0},         // no step without bit 31
      {1, 0, 0x2, 0x8, 1, 0, 0},         // other buttons do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enable << c.latch << " " << c.pressed << " " << c.released << c.allowed);
    gPlayerModuleState->pad_scan_enable = c.enable;
    gPlayerModuleState->pad_scan_latch = c.latch;
    // Overwrites the whole word, so event bits from the previous case are gone before the scan
    // adds its own.
    gPlayerModuleState->flags = c.allowed != 0 ? 0x80000000u : 0u;
    tasks::PadStateSlot(0)->pressed = c.pressed;
    tasks::PadStateSlot(0)->released = c.released;
    PlayerPadTaskScan();
    EXPECT_EQ(gPlayerModuleState->pad_scan_latch, c.new_latch);
    EXPECT_EQ(gPlayerModuleState->flags & 0x3Fu, c.events);
  }
  // The pad slots are shared, and a press left here would be read by whatever scans them next.
  tasks::PadStateSlot(0)->pressed = 0;
  tasks::PadStateSlot(0)->released = 0;
}

TEST_F(PlayerTasksTest, TogglePlayFrontEndOpensTheManagerOrEntersPlay) {
  struct Case {
    bool waiting, current, in_play, listed, taken, pressed;
    int32_t result;
    uint32_t play_state;
    bool started;
  };
  // The order matters. The fifth case opens the manager and nothing closes it in the loop, so the
  // last two cases run with it already listed; the listed column only describes that and sets
  // nothing. In the last case there is no press: the outcome alone gives result 1 and play state
  // 0x21.
  const Case cases[] = {
      {false, true, false, false, false, true, 0, 0, false},  // not in a waiting mode
      {true, false, false, false, false, true, 0, 0, false},  // not the current record
      {true, true, true, false, false, true, 0, 1, false},    // already in play
      {true, true, false, false, false, false, 0, 0, false},  // no press
      {true, true, false, false, false, true, 0, 0, true},    // a press opens the manager
      {true, true, false, true, false, true, 0, 0, true},     // listed, no outcome yet
      {true, true, false, true, true, false, 1, 0x21, true},  // the outcome enters play
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.waiting << c.current << c.in_play << c.listed << c.taken << c.pressed);
    app_modes::gAppModeRecord->waiting_byte = c.waiting ? 1 : 0;
    gPlayerModuleState->current = c.current ? Guest(0) : Guest(1);
    Record(0).play_state = c.in_play ? 1u : 0u;
    ui::gFrontEndManager->outcome_ready = c.taken ? 1 : 0;
    tasks::PadInputSlot(0)->pressed = c.pressed ? 0x1u : 0u;
    EXPECT_EQ(TogglePlayFrontEnd(Guest(0)), c.result);
    EXPECT_EQ(Record(0).play_state, c.play_state);
    EXPECT_EQ(ui::FrontEndManagerIsListed() != 0, c.started);
  }
  tasks::PadInputSlot(0)->pressed = 0;
  app_modes::gAppModeRecord->waiting_byte = 0;
}

TEST_F(PlayerTasksTest, PlayerUseContinueNeedsEveryCondition) {
  struct Case {
    uint32_t play_state;
    int32_t count, mode;
    uint32_t flags;
    int32_t result, mode_after;
  };
  // The first case meets every condition, returns 1 and moves the result mode from 2 to 3. Each
  // later case spoils one of them: the play-state bit, the count, the mode or the request flag.
  // The mode then stays as it was.
  const Case cases[] = {
      {0x2, 1, 2, kPlayerContinueRequest, 1, 3}, {0x0, 1, 2, kPlayerContinueRequest, 0, 2},
      {0x2, 0, 2, kPlayerContinueRequest, 0, 2}, {0x2, 1, 3, kPlayerContinueRequest, 0, 3},
      {0x2, 1, 2, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.play_state << " " << c.count << " " << c.mode << " " << c.flags);
    // Reset before each case so that none depends on the count left by the one before.
    settings::ConsumeRemainingCount(0, settings::kRemainingReset);
    Record(0).play_state = c.play_state;
    Record(0).continue_count = c.count;
    Record(0).result_mode = c.mode;
    Record(0).flags = c.flags;
    EXPECT_EQ(PlayerUseContinue(Guest(0)), c.result);
    EXPECT_EQ(Record(0).result_mode, c.mode_after);
  }
}

}  // namespace
}  // namespace korvend::player
