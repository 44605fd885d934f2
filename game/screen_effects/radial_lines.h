#pragma once
// Radial lines: 512 segments from near a centre out to the circle through
// the screen's corners, each with a random length, brightness and sampling
// radius, written into the work area's line buffer; and their drawing as
// alpha-blended 2D lines.

#include <cstdint>

#include "game/screen_effects/screen_effect_records.h"

namespace korvend::screen_effects {

inline constexpr int32_t kRadialLineCount = 512;

// Kind 24's update: measured against the view; P0, P1 the centre offset
// (y subtracted), P2 the alpha scale, P3 the inner radius base.
void BuildRadialLinesInView(uint32_t work, uint32_t entry);
// Kind 36's update: measured against the source target; P1, P2 the centre
// offset, P3 the alpha scale, P4 the inner radius base.
void BuildRadialLinesInTarget(uint32_t work, uint32_t entry);

// The 512 segments for a width x height area.
void BuildRadialLines(ScreenEffectWork& work, float width, float height, float offset_x, float offset_y,
                      float alpha_scale, float inner_base);

// Draws `count` segments from `vertices` with their colours, textured from
// `texture` (a pack texture or render-target entry, 0 for none); the GL
// state it changes is put back.
void DrawLineVertices(uint32_t texture, uint32_t vertices, int32_t count);

}  // namespace korvend::screen_effects
