/*
 * Writes colour, spacing and layer straight into the current DrawState, where they hold for later
 * glyphs; selecting a font resets colour and layer but not spacing.
 */
#include "game/text/text_style.h"

#include "game/text/draw_state.h"

namespace korvend::text {

uint32_t DrawSwapColor(uint32_t colour) {
  DrawState& state = CurrentDrawState();
  const uint32_t previous = state.colour;
  state.colour = colour;
  return previous;
}

void DrawPushColor(uint32_t colour) {
  DrawState& state = CurrentDrawState();
  // Pushes do not nest: with colour A, pushing B and then C leaves B in the slot, and A is lost.
  state.saved_colour = state.colour.get();
  state.colour = colour;
}

void DrawPopColor() {
  DrawState& state = CurrentDrawState();
  state.colour = state.saved_colour.get();
}

void DrawSetSpacing(float char_spacing, float line_spacing) {
  DrawState& state = CurrentDrawState();
  state.char_spacing = char_spacing;
  state.line_spacing = line_spacing;
}

void DrawSetLayer(float layer) {
  DrawState& state = CurrentDrawState();
  state.default_layer = layer;
  state.current_layer = layer;
}

void DrawSetLayerOnce(float layer) { CurrentDrawState().current_layer = layer; }

}  // namespace korvend::text
