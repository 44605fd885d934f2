#pragma once
// Task 'MSEL', the selection scene of game step 5: the player picks one of
// three types and one of four variants while a timer runs, over two
// animated figures, two backdrop objects and the model of the shown type.
// Confirming or running out of time plays the closing animations; then the
// task reports step 5 done and ends, its exit storing the choice in the
// current player record. Cancelling requests the game reset.

#include "game/tasks/task_record.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kMselTag = tasks::MakeTaskTag("MSEL");
inline constexpr int32_t kMselTaskGroup = 6;
inline constexpr int32_t kMselGameStep = 5;

// 1 when the task was made, 0 (logged) when the pool refused it.
uint32_t CreateMselTask();
void InitMselTask(uint32_t work);
void UpdateMselTask(uint32_t work);
void ExitMselTask(uint32_t work);
// The four items, the model inside its shadow slot request and light set,
// and the caption over the first backdrop object.
void DrawMselTask(uint32_t work);

}  // namespace korvend::score
