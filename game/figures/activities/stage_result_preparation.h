#pragma once
// The stage-result board's timing, leader and score-board requests, fixed
// once when the board starts (after the tally).

#include <cstdint>

namespace korvend::figures {

// Delay and lifetime in frames, ending 0; the leader by the second scores
// in mode 2 (-1 when equal or outside mode 2); the ratio of stat A (both
// players' in mode 2) to the player's total against the stage's threshold:
// reached asks the score board for a raise, missed at the top level for
// the lower request.
void PrepareStageResult(uint32_t body);

}  // namespace korvend::figures
