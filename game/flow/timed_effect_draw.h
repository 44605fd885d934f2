#pragma once
// Task 53's draw handler: the pulsing prompt of the title-side modes and of
// gameplay, the count panel beside it in gameplay, and the shared overlay
// object last in every mode.

#include "game/flow/timed_effect_task.h"

#include <cstdint>

namespace korvend::flow {

// Panel images in bank 2.
inline constexpr uint32_t kCountLabelImage = 0x0002016A;
inline constexpr uint32_t kUnlimitedLabelImage = 0x0002016B;  // option byte 0 is 4
inline constexpr uint32_t kCountSeparatorImage = 0x0002008C;
inline constexpr uint32_t kCountDigitImage = 0x000202C0;  // its width sets the digit advance

inline constexpr uint32_t kPromptItemFlags = 0x08000000;
inline constexpr uint32_t kPanelItemFlags = 0x04000000;

void TimedEffectTaskDraw(TimedEffectWorkPtr work);

// The prompt at (x, y) plus the frame's offset, its alpha pulsing with
// |sin| of the pulse counter. Its image follows the option query; a query
// result of 2 draws nothing unless forced.
void DrawPulsingPrompt(TimedEffectWorkPtr work, float x, float y, int32_t option, uint8_t force);
// The label and the count, centred on x, or the unlimited label alone.
void DrawCountPanel(TimedEffectWorkPtr work, float x, float y);

}  // namespace korvend::flow
