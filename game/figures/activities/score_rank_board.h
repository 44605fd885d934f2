#pragma once
// The score rank's board in the one-player mode: the panel (in, loop,
// out), the rank object with its cue, the grades handed to the overlay and
// the award bit, and in front-end mode 1 the second look with the awards
// the player holds; and its drawing.

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kSecondLookFrames = 390;
inline constexpr uint32_t kBestGradeAwardBit = 10;

// One step of the panel, the rank object and the highlight.
void UpdateScoreRankPanels(uint32_t body);
// The panel; while it loops its numbers and grades; in the second look at
// most ten award icons in two rows of five; the rank object last.
void DrawScoreRankBoard(uint32_t body);

}  // namespace korvend::figures
