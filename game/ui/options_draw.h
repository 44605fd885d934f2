#pragma once
// What the options screens' draw steps share: a panel point with its
// alpha, a colour under a computed alpha, a text by id in a format and a
// text wrapped in a box.

#include "game/ui/ui_arrow_pair.h"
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
// The arrows around the cursor row's value `text` at (x, y), or hidden
// when no row drew the cursor (no text).
void PlaceOptionsArrows(UiArrowPairPtr arrows, float x, float y, uint32_t text);

// The corners of a text box.
struct OptionsBox {
  float x0;
  float y0;
  float x1;
  float y1;
};
// The text `id` in `colour`, wrapped to the box's width at the options'
// line spacing and centred in its height, drawn in alignment `mode`; the
// spacing is neutral again afterwards.
void DrawOptionsTextBox(const OptionsBox& box, uint32_t colour, int32_t id, uint32_t mode);

}  // namespace korvend::ui
