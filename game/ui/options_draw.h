#pragma once
// What the options screens' draw steps share: a panel point with its
// alpha, a colour under a computed alpha, and a text by id in a format.

#include "game/ui/ui_panel.h"

#include <cstdint>

namespace korvend::ui {

struct OptionsPoint {
  float x;
  float y;
  float alpha;
};

// The panel's part `key`, or the neutral point (0, 0, 0) when it is missing.
OptionsPoint OptionsPanelPoint(UiPanelPtr panel, uint32_t key);
// Truncation toward zero, held to the s32 range (NaN gives 0).
int32_t TruncateToInt(float value);
// `rgb` under the low byte of `alpha` converted to an integer with
// saturation (NaN gives 0).
uint32_t ColourWithAlpha(uint32_t rgb, float alpha);
// The text `id` through the one-argument `format` at the pen; a missing
// text draws nothing.
void DrawOptionsText(uint32_t format, int32_t id);
// Font `font` with the options' text scale.
void SelectOptionsFont(int32_t font);

}  // namespace korvend::ui
