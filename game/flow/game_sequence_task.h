#pragma once
// Task 37, the game-sequence task: the step machine over the game-state
// record, from the gameplay mode's entry until the game ends. Each step of
// `GameStepTable` has a handler that is called once per frame with the
// record's address; `kStepPhaseEnter` marks its first call after a switch,
// `kStepPhaseLeave` its single leave call.

#include "game/flow/game_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kGameSequenceTaskId = 37;
inline constexpr int32_t kGameStepCount = 18;
// The step a reset request drives the machine to.
inline constexpr int32_t kResetStep = 17;

// Entry k: guest address of step k's handler, 0 for a step that stays idle.
extern ImageConstant<std::array<be_u32, kGameStepCount>> GameStepTable;  // 0x8201E208

using GameStatePtr = GuestPtr<GameState>;

// Replaces a running task 37. The task works on the game-state record and
// also runs while the game is paused.
void CreateGameSequenceTask();
void GameSequenceInit(GameStatePtr gs);
void GameSequenceUpdate(GameStatePtr gs);
void GameSequenceExit(GameStatePtr gs);
void GameSequenceDraw(GameStatePtr gs);
uint32_t IsGameSequenceAlive();

// Per-player presence derived from the roster; only in roster play.
void UpdateRosterPresence(GameStatePtr gs);

// Stores `step` as the requested step when it differs from the current one;
// a step outside the table is refused. Returns its argument.
int32_t RequestGameStep(int32_t step);

}  // namespace korvend::flow
