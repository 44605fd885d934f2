#pragma once
// Step 7, the stage start: ends the loading screen, stops the music, creates
// the stage tasks in the game's fixed order under the task hold, then
// requests step 8.

#include "game/flow/game_sequence_task.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kStageStartFinishScreen = 1;
inline constexpr uint32_t kStageStartWaitScreen = 2;
inline constexpr uint32_t kStageStartCreateTasks = 3;
inline constexpr uint32_t kStageStartRelease = 0x40;
// The option word every stage task is created with: held while the task
// manager's hold byte is set.
inline constexpr uint32_t kStageTaskOptions = 2;

void StageStart(GameStatePtr gs);

}  // namespace korvend::flow
