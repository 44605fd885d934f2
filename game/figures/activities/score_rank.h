#pragma once
// The score rank's start (key 5): a fixed lifetime, and outside front-end
// mode 1 the place of the score (both players' summed in the two-player
// modes) in the saved ranking table, as a rank class.

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kScoreRankFrames = 770;

// Lifetime 770 frames (not scaled), ending 0; rank class 0, 1, 2 for the
// first three places, 3 for the others, -1 below every entry or in
// front-end mode 1; the leader by the scores in mode 2.
void ComputeScoreRank(uint32_t body);

}  // namespace korvend::figures
