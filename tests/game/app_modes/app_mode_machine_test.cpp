// Task 1's per-frame update over recording mode handlers: when modes are
// entered and left, what a busy loader holds back, deferred requests and
// requests for modes that do not exist.

#include "game/audio/stop_all_sound.h"
#include "game/data/event_bus.h"
#include "game/data/resource_loader.h"
#include "game/flow/game_frame_record.h"
#include "game/services/user_presence.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/title_image.h"
#include "tests/game/app_modes/app_mode_machine_fixture.h"
#include "tests/support/log_recorder.h"

#include "game/core/app_state.h"
#include "game/services/user_presence.h"
#include "platform/xam/user.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

namespace korvend::app_modes::testing_support {
namespace {

using Calls = std::vector<std::string>;

TEST_F(AppModeMachineTest, TheFirstUpdateEntersTheStartModeAndRunsItsFrame) {
  struct Case {
    int32_t hold_word;
    int32_t start_mode;
  };
  // The frame record's hold word picks the start mode: 0 gives the boot mode, 1 the boot test
  // mode.
  for (Case c : {Case{0, kBootMode}, Case{1, kBootTestMode}}) {
    SCOPED_TRACE(c.hold_word);
    // Dirtied on purpose, so that the check after init proves the record was cleared.
    Record().sign_out_byte = 1;
    flow::gGameFrameRecord->hold_word = c.hold_word;
    // The contexts are emptied in each case, so a presence value found after the update must have
    // been published by that case.
    xam::ClearUserContexts();
    core::gAppState->signed_in_mask = 1;
    AppModeTaskInit(0);
    EXPECT_EQ(Record().sign_out_byte, 0) << "the record starts cleared";
    EXPECT_EQ(Record().current_mode, c.start_mode);
    EXPECT_EQ(Record().requested_mode, c.start_mode);
    EXPECT_EQ(Record().deferred_mode, kNoMode);
    Update();
    EXPECT_EQ(TakeCalls(), (Calls{"enter " + std::to_string(c.start_mode), "frame " + std::to_string(c.start_mode)}));
    EXPECT_EQ(Record().requested_mode, kNoMode);
    EXPECT_EQ(Record().enter_handler, TestEnterAddress());
    EXPECT_NE(xam::UserContextValue(0, services::kPresenceContext), 0xFFFFFFFFu) << "presence published";
    AppModeTaskExit(0);
  }
}

TEST_F(AppModeMachineTest, ASwitchThroughAnExitHandlerTakesTwoUpdates) {
  WithExitHandler(kPackageWaitMode);
  StartIn(kPackageWaitMode);
  // Any nonzero address will do: the test never draws, it only checks that the switch zeroes the
  // field.
  Record().draw_handler = TestEnterAddress();
  Record().requested_mode = kStagePlaybackMode;
  // The first update calls the exit handler, zeroes its field and stops there, with mode 5 still
  // current. The second finds no exit handler left and enters mode 4, whose frame handler runs in
  // the same update.
  Update();
  EXPECT_EQ(TakeCalls(), Calls{"exit 5"}) << "no frame handler in the frame of the exit";
  EXPECT_EQ(Record().current_mode, kPackageWaitMode);
  EXPECT_EQ(Record().exit_handler, 0u);
  Update();
  EXPECT_EQ(TakeCalls(), (Calls{"enter 4", "frame 4"}));
  EXPECT_EQ(Record().draw_handler, 0u) << "each switch drops the old mode's draw handler";

  // Without an exit handler the switch comes in the update after the request.
  Record().requested_mode = kFrontEndTaskMode;
  Update();
  EXPECT_EQ(TakeCalls(), (Calls{"enter 14", "frame 14"}));
}

TEST_F(AppModeMachineTest, AnExitHandlerCanRedirectTheSwitch) {
  WithExitHandler(kGameplayMode);
  StartIn(kGameplayMode);
  // The request is read again after the exit handler has run, so its value of 13 replaces the 5
  // that set off the exit, and mode 5 is never entered.
  On("exit 7", [](AppModeRecord& record) { record.requested_mode = kStartScreenMode; });
  Record().requested_mode = kPackageWaitMode;
  Update(2);
  EXPECT_EQ(TakeCalls(), (Calls{"exit 7", "enter 13", "frame 13"}));
}

TEST_F(AppModeMachineTest, SoundStopsOnceOnEnteringGameplayAfterAnExitHandler) {
  struct Case {
    bool old_mode_has_exit;
    uint32_t stops;
  };
  // The case without an exit handler has to come first, since WithExitHandler holds for the rest
  // of the test.
  for (Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.old_mode_has_exit);
    if (c.old_mode_has_exit) WithExitHandler(kPackageWaitMode);
    StartIn(kPackageWaitMode);
    // Armed after StartIn, so that only a stop during the switch to gameplay is seen.
    korvend::test::ArmStopAllSound();
    Record().requested_mode = kGameplayMode;
    // Three updates cover both paths: a direct switch in the first, or the exit in the first and
    // the entry in the second.
    Update(3);
    EXPECT_EQ(Record().current_mode, kGameplayMode);
    EXPECT_EQ(korvend::test::StoppedAllSound(), c.stops != 0);
  }
}

TEST_F(AppModeMachineTest, ABusyLoaderHoldsTheWholeMachine) {
  WithExitHandler(kPackageWaitMode);
  StartIn(kPackageWaitMode);
  // Gives every later step of the update something to change, so that an untouched value shows the
  // step did not run.
  Record().mode_timer = 10;
  Record().deferred_mode = kStagePlaybackMode;
  Record().defer_delay = 5;
  Record().end_of_update_byte = 1;
  Record().waiting_byte = 1;
  Record().requested_mode = kStartScreenMode;
  *data::gLoaderActivity = 1;
  Update(3);
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(Record().mode_timer, 10);
  EXPECT_EQ(Record().defer_delay, 5);
  EXPECT_EQ(Record().end_of_update_byte, 1) << "an update cut short leaves the end byte";
  EXPECT_EQ(Record().waiting_byte, 0) << "the first step still runs";
  EXPECT_EQ(Record().requested_mode, kStartScreenMode);

  *data::gLoaderActivity = 0;
  // The request outlived the wait, so the switch now starts at its usual first step, the exit
  // handler.
  Update();
  EXPECT_EQ(TakeCalls(), Calls{"exit 5"});
}

TEST_F(AppModeMachineTest, TimersCountDownAroundTheFrameHandler) {
  StartIn(kStagePlaybackMode);
  int32_t timer_seen = -1;
  On("frame 4", [&](AppModeRecord& record) { timer_seen = record.mode_timer; });
  Record().mode_timer = 2;
  Record().end_of_update_byte = 1;
  // The timer goes from 2 to 1 before the handler looks at it. The three updates that follow take
  // it to 0 and must leave it there rather than go negative.
  Update();
  EXPECT_EQ(timer_seen, 1) << "the mode timer is counted before the frame handler runs";
  Update(3);
  EXPECT_EQ(Record().mode_timer, 0) << "and stops at 0";
  EXPECT_EQ(Record().end_of_update_byte, 0);
}

TEST_F(AppModeMachineTest, ADeferredModeIsRequestedInTheUpdateItsDelayRunsOut) {
  StartIn(kStagePlaybackMode);
  On("frame 4", [](AppModeRecord& record) {
    // The handler runs every frame, so these two guards keep it from setting a new delay while a
    // deferred or requested switch is pending.
    if (record.deferred_mode != kNoMode || record.requested_mode != kNoMode) return;
    if (record.defer_delay != 0) return;
    record.deferred_mode = kGameplayMode;
    record.defer_delay = 15;
  });
  Update();
  EXPECT_EQ(Record().defer_delay, 14) << "counted down in the update that set it";
  // The delay goes from 14 to 1 here, which is still one short of the request.
  Update(13);
  EXPECT_EQ(Record().requested_mode, kNoMode) << "14 updates in";
  Update();
  EXPECT_EQ(Record().requested_mode, kGameplayMode) << "the 15th update requests it";
  EXPECT_EQ(Record().deferred_mode, kNoMode);
  // Running out only turns the deferred mode into a request; the switch itself comes one update
  // later, the 16th.
  Update();
  EXPECT_EQ(Record().current_mode, kGameplayMode);
}

TEST_F(AppModeMachineTest, ARequestForAModeWithoutEnterHandlerIsRefused) {
  WithExitHandler(kPackageWaitMode);
  StartIn(kPackageWaitMode);
  // Mode 3 is inside the table but has no enter handler, and the other three lie outside 0..16 on
  // either side. Both kinds must be refused before the table entry is used as a handler.
  for (int32_t mode : {kModeWithoutHandler, kModeCount, -2, 0x7FFFFFFF}) {
    SCOPED_TRACE(mode);
    // Made anew for each case, so the list compared below holds that case's one warning.
    test::LogRecorder log;
    Record().requested_mode = mode;
    Update();
    EXPECT_EQ(TakeCalls(), Calls{"frame 5"}) << "the current mode runs on, its exit handler untouched";
    EXPECT_EQ(Record().current_mode, kPackageWaitMode);
    EXPECT_EQ(Record().requested_mode, kNoMode);
    // A refused request must not use up the exit handler, or a later valid switch would leave mode
    // 5 without its exit.
    EXPECT_NE(Record().exit_handler, 0u);
    EXPECT_EQ(log.Texts("app_modes", spdlog::level::warn),
              std::vector<std::string>{"application mode " + std::to_string(mode) +
                                       " refused: not one of the modes 0..16 with an enter handler; mode 5 stays"});
  }
}

TEST_F(AppModeMachineTest, EachSwitchIsLoggedWithTheOldAndNewMode) {
  StartIn(kPackageWaitMode);
  // Starts recording after StartIn, so the entry into mode 5 is not among the lines.
  test::LogRecorder log;
  Record().requested_mode = kStagePlaybackMode;
  Update();
  EXPECT_EQ(log.Texts("app_modes", spdlog::level::info), std::vector<std::string>{"application mode 5 -> 4"});
}

TEST_F(AppModeMachineTest, TheDrawHandlerDrawsWhileInstalled) {
  StartIn(kStagePlaybackMode);
  AppModeTaskDraw(0);
  EXPECT_EQ(TakeCalls(), Calls{}) << "no draw handler installed";
  // Borrows the recording frame handler, so a draw shows up in the log as "frame 4".
  Record().draw_handler = Record().frame_handler.get();
  AppModeTaskDraw(0);
  EXPECT_EQ(TakeCalls(), Calls{"frame 4"});
}

TEST_F(AppModeMachineTest, TaskOneRunsWhilePausedAndListensUntilItEnds) {
  CreateAppModeTask();
  tasks::TaskPtr task = tasks::FindTaskById(kAppModeTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group, kAppModeTaskGroup);
  EXPECT_EQ(task->work_area, 0u);
  EXPECT_NE(task->flags & tasks::kTaskRunsWhilePaused, 0u);
  EXPECT_EQ(task->init_handler, GuestAddressOf<&AppModeTaskInit>());
  EXPECT_EQ(task->update_handler, GuestAddressOf<&AppModeTaskUpdate>());
  EXPECT_EQ(task->exit_handler, GuestAddressOf<&AppModeTaskExit>());
  EXPECT_EQ(task->draw_handler, GuestAddressOf<&AppModeTaskDraw>());

  const uint32_t listener = GuestAddressOf<&AppModeEventListener>();
  AppModeTaskInit(0);
  // Init has already registered this event, function and record address, so adding the same three
  // again returns 0.
  EXPECT_EQ(data::AddEventListener(kSignOutEvent, listener, gAppModeRecord.address()), 0u) << "already listening";
  AppModeTaskExit(0);
  // A result of 0 means there was nothing to remove: the exit handler had already taken the
  // listener out.
  EXPECT_EQ(data::RemoveEventListener(kSignOutEvent, listener, gAppModeRecord.address()), 0u) << "no longer";
}

// Does not use the fixture, so it sees the title's own enter handlers and not the recording ones.
TEST(AppModeTable, EveryEnterHandlerIsARegisteredFunction) {
  LoadTitleImage();
  for (int32_t mode = 0; mode < kModeCount; ++mode) {
    uint32_t enter = (*AppModeTable)[mode].enter_handler;
    SCOPED_TRACE(mode);
    if (enter != 0) {
      EXPECT_NE(ResolveIndirectFunction(enter), nullptr);
    }
  }
  // These five modes cannot be entered with the title's table. The fixture leaves only mode 3
  // without a handler, which is why other tests can stand in mode 2.
  for (int32_t mode : {2, 3, 6, 11, 12}) EXPECT_EQ((*AppModeTable)[mode].enter_handler, 0u);
  // Modes 8 and 9 share one enter handler, so a change to it affects both.
  EXPECT_EQ((*AppModeTable)[8].enter_handler, (*AppModeTable)[9].enter_handler);
}

}  // namespace
}  // namespace korvend::app_modes::testing_support
