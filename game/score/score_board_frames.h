#pragma once
// The score board's frame counters, as the stage events' clock counts them.
//
// Built only as far as that caller needs: task 42 has no entries yet, so
// there is no record to count in; the frames asked for are counted.

#include <cstdint>

namespace korvend::score {

// Entry -1 is the current score-board entry.
void AddScoreBoardFrame(int32_t entry);
uint32_t ScoreBoardFramesAsked();
void ClearScoreBoardFramesAsked();

}  // namespace korvend::score
