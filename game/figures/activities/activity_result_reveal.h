#pragma once
// The score rank's reveal in the two-player modes: the player badge's
// choreography (in, loop, out while the player mark shows, in again with
// the rank badge and its cue, out at the phase word), and in mode 2 a
// badge per column (won, lost, or the tie badge in column 1) with the
// player's outcome cue unless the game is muted.

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kCueRankBadge = 0x100E6;

// One frame; the body's lifetime is its countdown 1, its ending the phase.
void UpdateResultReveal(uint32_t body);

}  // namespace korvend::figures
