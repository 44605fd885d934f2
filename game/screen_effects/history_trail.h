#pragma once
// The history trail (kind 9): each frame the source goes into the next of
// the history entries 7..10, then one quad over the frame mixes the source
// with the four history images and the pack's pattern through kind 9's
// programs.

#include <cstdint>

namespace korvend::screen_effects {

// P4..P7 are fragment parameter 1; state word 1 counts the frames (its two
// low bits pick the history entry). The quad spans the base target, or the
// view without one; the frame is presented.
void DrawHistoryTrail(uint32_t work, uint32_t entry);

}  // namespace korvend::screen_effects
