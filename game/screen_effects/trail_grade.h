#pragma once
// The trail, grade and pattern composite (kind 36): the source and the
// history images mixed into entry 12, graded by the colour matrix into
// entry 13, entry 0 drawn into the frame with the pack's pattern laid over
// it in two texture layers (the pattern and the graded image), then the
// line buffer on top.

#include <cstdint>

namespace korvend::screen_effects {

// P0 the pattern gain, P5..P7 the levels and saturation and P8..P10 the
// tint of the grading. State word 1 picks the history entry the source goes
// into and advances, so the trail cycles through entries 7..10. Without
// the pack's pattern the pattern item is not drawn (the graded frame is).
void DrawTrailGrade(uint32_t work, uint32_t entry);

}  // namespace korvend::screen_effects
