#pragma once
// The score overlay: the current player's total score in the digit sprites
// and, beside it, up to three icons of the current stage.

namespace korvend::score {

// Draws nothing while the count option hides the displays.
void DrawScoreOverlay();

}  // namespace korvend::score
