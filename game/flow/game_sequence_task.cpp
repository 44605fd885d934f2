#include "game/flow/game_sequence_task.h"

#include "game/flow/timed_effects.h"
#include "game/roster/roster.h"
#include "game/settings/play_stats.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::flow {
namespace {

constexpr int32_t kGameSequenceGroup = 1;
// Keeps the timed effect of this kind alive while the game sequence runs.
constexpr int32_t kSequenceEffectKind = 9;

bool IsGameStep(int32_t step) { return step >= 0 && step < kGameStepCount; }

// The handler of a step; a step outside the table has none (the table is
// never read past its end).
uint32_t StepHandler(int32_t step) {
  if (IsGameStep(step)) return (*GameStepTable)[static_cast<size_t>(step)];
  VELA_LOG("flow", spdlog::level::warn, "game step {} lies outside the step table (0..{}); it has no handler", step,
           kGameStepCount - 1);
  return 0;
}

void CallStepHandler(uint32_t handler, GameStatePtr gs) {
  if (handler != 0) CallGuest<void>(handler, gs.address());
}

// The leave call of the old step, then the new step; the requested step is
// read after the leave call, so a request made there wins.
void SwitchStep(GameStatePtr gs) {
  GameState& state = *gs;
  state.phase = kStepPhaseLeave;
  CallStepHandler(state.step_handler, gs);
  state.phase = kStepPhaseEnter;
  state.done_count = 0;
  state.step = state.requested_step.get();
  state.step_handler = StepHandler(state.step);
}

void ServeResetRequest(GameState& state) {
  if ((state.flags & kGameFlagResetRequested) == 0u) return;
  if (state.step != kResetStep) state.requested_step = kResetStep;
  state.flags = state.flags | kGameFlagResetUnderway;
}

}  // namespace

void CreateGameSequenceTask() {
  const tasks::TaskPtr task = tasks::CreateTask(kGameSequenceTaskId, 0, kGameSequenceGroup);
  tasks::AttachTaskWorkArea(task, gGameState.address());
  tasks::SetTaskHandlers(task, GuestAddressOf<&GameSequenceInit>(), GuestAddressOf<&GameSequenceUpdate>(),
                         GuestAddressOf<&GameSequenceExit>(), GuestAddressOf<&GameSequenceDraw>());
  tasks::SetTaskRunsWhilePaused(task, 1);
}

void GameSequenceInit(GameStatePtr) {
  ResetGameState(GameStatePtr(gGameState.address()));
  settings::ResetRunStats();
  roster::RosterSetFlags(0);
  roster::RosterSetWorkByte(0);
}

void GameSequenceUpdate(GameStatePtr gs) {
  TriggerTimedEffect(kSequenceEffectKind, 1);
  GameState& state = *gs;
  if (state.requested_step != state.step) SwitchStep(gs);
  CallStepHandler(state.step_handler, gs);
  ServeResetRequest(state);
  if (roster::RosterStateOpen() != 0 && roster::RosterIsFinalPhase() == 0) {
    state.flags = state.flags | kGameFlagRosterOpen;
  }
  UpdateRosterPresence(gs);
}

void GameSequenceExit(GameStatePtr gs) {
  roster::RosterSetFlags(0);
  roster::RosterSetWorkByte(1);
  std::memset(static_cast<void*>(gs.get()), 0, sizeof(GameState));
}

void GameSequenceDraw(GameStatePtr) {}

uint32_t IsGameSequenceAlive() { return tasks::IsTaskAlive(kGameSequenceTaskId); }

int32_t RequestGameStep(int32_t step) {
  if (!IsGameStep(step)) {
    VELA_LOG("flow", spdlog::level::warn, "game step {} refused: steps are 0..{}", step, kGameStepCount - 1);
    return step;
  }
  GameState& state = *gGameState;
  if (step != state.step) state.requested_step = step;
  return step;
}

}  // namespace korvend::flow
