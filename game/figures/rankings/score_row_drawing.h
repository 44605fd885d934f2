#pragma once
// The ranking rows' drawing: each row's figure, frame and badge, then its
// entry as sprites placed on the figure's badge part: the name or names,
// the look icons, the score, the tally and the titles, all at one opacity.

#include <cstdint>

namespace korvend::figures {

void DrawScoreRows(uint32_t work);

}  // namespace korvend::figures
