#pragma once
// Points read from a panel's parts, and the text placed between two of them:
// the text box they bound and a message centred in it.

#include "game/ui/ui_panel.h"

#include <cstdint>

namespace korvend::ui {

struct UiPoint {
  float x;
  float y;
  float z;
};

// A part's point; each coordinate keeps `preset` where the panel names no
// such part.
UiPoint ReadPanelPoint(UiPanelPtr panel, uint32_t key, float preset);
// The text box from corner a to corner b, truncated to whole pixels.
void SetTextBoxBetween(UiPoint a, UiPoint b);

// A message wrapped to the width between two parts and centred: its block
// sits `centring` of the way down between them.
struct CentredMessage {
  uint32_t part_a;
  uint32_t part_b;
  int32_t font;
  float centring;
  float scale;
  uint32_t format;
};
void DrawCentredMessage(UiPanelPtr panel, uint32_t message, const CentredMessage& look);

}  // namespace korvend::ui
