#pragma once
// The reset of the two player records' state flags and values that a stage
// presentation makes before it sets the records up.
//
// Built only as far as the stage director needs: the reset's fields come
// with the player's later routines, so the call is only counted (and logged
// at debug level).

#include <cstdint>

namespace korvend::player {

void ResetMainPlayerRecords();
uint32_t GetMainPlayerRecordResetCount();

}  // namespace korvend::player
