// Task 37's step machine, frame by frame, with recording handlers in the
// step table.

#include "game_sequence_fixture.h"

#include "tests/support/bare_timed_effect_task.h"
#include "tests/support/log_recorder.h"

#include <algorithm>

namespace korvend::flow::test {
namespace {

// Steps task 37 one pass at a time and compares the handler calls that each pass records. A
// pending request makes the pass call the old handler with the leave phase, look up the new step's
// handler in the step table and call it with the enter phase; otherwise the current handler is
// called with the phase it last left. The request is read again after the leave call, while one
// made in a later call waits for the next pass. A reset request overrides the handler's own
// choice. SetUp zeroes the table, so steps a test does not fill have no handler.
constexpr uint32_t kLeave = kStepPhaseLeave;
constexpr uint32_t kEnter = kStepPhaseEnter;

TEST_F(GameSequenceTest, CreationAttachesTheGameStateAndTheFirstPassEntersStepZero) {
  SetStep(0, StepHandlerAddress<'A'>());
  // Flags and step start out dirty, so the values checked after the first pass can only come from
  // the init.
  State().flags = 0x12345;
  State().step = 6;
  settings::gRunStats->first_try = 0;
  TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
  CreateGameSequenceTask();
  const tasks::TaskPtr task = tasks::FindLiveTask(kGameSequenceTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->work_area, gGameState.address());
  EXPECT_EQ(task->update_handler, GuestAddressOf<&GameSequenceUpdate>());
  EXPECT_EQ(task->exit_handler, GuestAddressOf<&GameSequenceExit>());
  EXPECT_EQ(task->draw_handler, GuestAddressOf<&GameSequenceDraw>());
  EXPECT_EQ(IsGameSequenceAlive(), 1u);

  // The init resets the record (step -1, request 0) and the play record;
  // the update then switches to step 0 with no leave call (no handler yet)
  // and makes the enter call in the same frame.
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kEnter, 0}}));
  EXPECT_EQ(State().flags, kGameFlagActive);
  EXPECT_EQ(State().step_handler, StepHandlerAddress<'A'>());
  EXPECT_EQ(settings::gRunStats->first_try, 1);
  const TimedEffectChannel& effect = korvend::test::KindChannel(effects, 9);
  EXPECT_EQ(effect.kind, 9);
  EXPECT_EQ(effect.duration, 1);

  // Per-frame calls keep whatever phase the handler left.
  gStepActions[{'A', kEnter}] = [](GameState& gs) { gs.phase = 2; };
  // The recorder notes the phase before it runs the action, so this frame still shows the enter
  // phase and the 2 appears one frame later.
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kEnter, 0}}));
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', 2, 0}}));
}

TEST_F(GameSequenceTest, RunsWhileTheGameIsPaused) {
  SetStep(0, StepHandlerAddress<'A'>());
  StartSequence();
  // Flag 1 pauses the game; the step handler must still get its call.
  player::gPlayerModuleState->flags = 1;
  EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(GameSequenceTest, ALeaveCallThatRequestsAnotherStepRedirectsTheSwitch) {
  SetStep(0, StepHandlerAddress<'A'>());
  SetStep(2, StepHandlerAddress<'B'>());
  SetStep(3, StepHandlerAddress<'C'>());
  StartSequence();
  SignalStepDone(0);
  ASSERT_EQ(State().done_count, 1);
  // The leave call replaces the pending 2 with 3, so step 2 is skipped and handler B is never
  // called. The switch also clears the done count raised above.
  gStepActions[{'A', kLeave}] = [](GameState&) { RequestGameStep(3); };
  EXPECT_EQ(RequestGameStep(2), 2);
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kLeave, 0}, {'C', kEnter, 3}}));
  EXPECT_EQ(State().step, 3);
  EXPECT_EQ(State().done_count, 0);
}

TEST_F(GameSequenceTest, ARequestMadeInAHandlerIsServedOnTheNextFrame) {
  SetStep(0, StepHandlerAddress<'A'>());
  SetStep(2, StepHandlerAddress<'B'>());
  SetStep(3, StepHandlerAddress<'C'>());
  StartSequence();
  // Handler A never changes its phase, so this action runs on an ordinary per-frame call, not only
  // on entering the step.
  gStepActions[{'A', kEnter}] = [](GameState&) { RequestGameStep(2); };
  // The enter call of the new step requests again: still one switch a frame.
  gStepActions[{'B', kEnter}] = [](GameState&) { RequestGameStep(3); };
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kEnter, 0}}));
  EXPECT_EQ(State().step, 0);
  EXPECT_EQ(State().requested_step, 2);
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kLeave, 0}, {'B', kEnter, 2}}));
  EXPECT_EQ(State().step, 2);
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'B', kLeave, 2}, {'C', kEnter, 3}}));
}

TEST_F(GameSequenceTest, AStepWithoutHandlerStaysIdleUntilARequestArrives) {
  SetStep(0, StepHandlerAddress<'A'>());
  StartSequence();
  RequestGameStep(4);
  // Step 4 has an empty table entry: A is told to leave, but nobody gets an enter call. With no
  // handler to leave, the later request for step 0 yields a single enter call.
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kLeave, 0}}));
  EXPECT_EQ(State().step, 4);
  EXPECT_EQ(State().step_handler, 0u);
  EXPECT_TRUE(Frame().empty());
  EXPECT_TRUE(Frame().empty());
  RequestGameStep(0);
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kEnter, 0}}));
}

TEST_F(GameSequenceTest, AResetRequestDrivesToStepSeventeenAndStaysThere) {
  SetStep(0, StepHandlerAddress<'A'>());
  SetStep(kResetStep, StepHandlerAddress<'D'>());
  StartSequence();
  SetGameResetFlag();
  // The request made in the frame's call loses against the reset.
  gStepActions[{'A', kEnter}] = [](GameState&) { RequestGameStep(2); };
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kEnter, 0}}));
  // The handler asked for step 2 during this same frame, so the reset step must be written after
  // the handler returns.
  EXPECT_EQ(State().requested_step, kResetStep);
  EXPECT_EQ(IsGameResetUnderway(), 1u);
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kLeave, 0}, {'D', kEnter, kResetStep}}));
  // Step 17 holds, and 0x1000 comes back every frame.
  for (int i = 0; i < 3; ++i) {
    // The flag is cleared by hand so that finding it set again proves the frame raised it. The
    // request stays equal to the current step, and no leave call appears, so that does not count
    // as a switch.
    State().flags = State().flags & ~kGameFlagResetUnderway;
    EXPECT_EQ(Frame(), (std::vector<StepCall>{{'D', kEnter, kResetStep}}));
    EXPECT_EQ(State().step, kResetStep);
    EXPECT_EQ(State().requested_step, kResetStep);
    EXPECT_EQ(IsGameResetUnderway(), 1u);
  }
}

TEST_F(GameSequenceTest, ExitClearsTheRosterFlagsAndZeroesTheRecord) {
  roster::RosterRecord& roster = MakeRoster();
  SetStep(0, StepHandlerAddress<'A'>());
  StartSequence();
  roster.flags = 0x4800;
  // Leaves a nonzero byte in the record for the exit to wipe.
  State().presence[1] = 1;
  tasks::KillTask(tasks::FindLiveTask(kGameSequenceTaskId));
  tasks::RunTaskPass();
  EXPECT_EQ(IsGameSequenceAlive(), 0u);
  EXPECT_EQ(roster.flags, 0u);
  EXPECT_EQ(roster.work_byte, 1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(gGameState.get());
  // Every byte must be 0, step included; this differs from a reset, which leaves step -1.
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(GameState), [](uint8_t b) { return b == 0; }));
}

TEST_F(GameSequenceTest, AnOpenRosterOutsideItsFinalPhaseSetsTheRosterOpenFlag) {
  roster::RosterRecord& roster = MakeRoster();
  StartSequence();
  EXPECT_EQ(State().flags & kGameFlagRosterOpen, 0u);
  // The two roster phases differ only in the ready count, 2 of 2 entries against 0 of 2. The final
  // phase comes first, while the flag is still clear, so a wrongly set flag would be noticed.
  SetRosterPhase(roster, /*final=*/true);
  Frame();
  EXPECT_EQ(State().flags & kGameFlagRosterOpen, 0u);
  SetRosterPhase(roster, /*final=*/false);
  Frame();
  EXPECT_EQ(State().flags & kGameFlagRosterOpen, kGameFlagRosterOpen);
}

TEST_F(GameSequenceTest, RequestGameStepKeepsAPendingRequestAndRefusesStepsOutsideTheTable) {
  StartSequence();
  RequestGameStep(6);
  EXPECT_EQ(RequestGameStep(0), 0);  // the current step
  EXPECT_EQ(State().requested_step, 6);
  korvend::test::LogRecorder log;
  // The values lie just below the table, just above it and at the largest int32. A refused step is
  // still returned to the caller, so the return value does not tell whether the request was taken.
  for (int32_t step : {-1, 18, 0x7FFFFFFF}) {
    EXPECT_EQ(RequestGameStep(step), step);
    EXPECT_EQ(State().requested_step, 6);
  }
  EXPECT_EQ(log.Texts("flow", spdlog::level::warn).size(), 3u);
  EXPECT_TRUE(log.Contains("game step 18 refused: steps are 0..17"));
}

TEST_F(GameSequenceTest, ARequestedWordOutsideTheTableIsServedAsAStepWithoutHandler) {
  SetStep(0, StepHandlerAddress<'A'>());
  StartSequence();
  korvend::test::LogRecorder log;
  // Writing the word directly skips the range check in RequestGameStep, so the switch itself has
  // to check the step before indexing the table.
  State().requested_step = 1000000;
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kLeave, 0}}));
  EXPECT_EQ(State().step, 1000000);
  EXPECT_EQ(State().step_handler, 0u);
  EXPECT_TRUE(Frame().empty());
  // Two passes ran, but the warning appears once, for the switch and not for the idle frame after
  // it.
  EXPECT_EQ(log.Texts("flow", spdlog::level::warn),
            std::vector<std::string>{"game step 1000000 lies outside the step table (0..17); it has no handler"});
  RequestGameStep(0);
  EXPECT_EQ(Frame(), (std::vector<StepCall>{{'A', kEnter, 0}}));
}

}  // namespace
}  // namespace korvend::flow::test
