#pragma once
// The reset of the main player's records that a stage presentation makes
// before it sets the records up: each record carrying the main-player flag
// goes to the stopped play state with its choices, shown distance, display
// count, score block and its reporting, status and stage flags cleared;
// the player tasks' stage set-up then takes it into the stage.

#include <cstdint>

namespace korvend::player {

void ResetMainPlayerRecords();
uint32_t GetMainPlayerRecordResetCount();

}  // namespace korvend::player
