#pragma once
// The clear values of the render-state block: colour (as given and packed),
// depth and stencil. The setters only record; glClear reads them. Each ORs
// its attribute-group bit into the changed-group word.

#include "game/render/gl/gl_render_state.h"

#include <cstdint>

namespace korvend::render {

// A channel's byte in a packed colour: the low 8 bits of trunc(c x colour
// scale), computed in single precision and converted toward zero to 64 bits
// (NaN 0, beyond the range saturated); no clamping.
uint32_t PackColorChannel(float channel);
// A packed ARGB word: A in bits 24-31, R 16-23, G 8-15, B 0-7.
uint32_t PackColor(float red, float green, float blue, float alpha);

void SetClearColorCore(GlRenderState& state, float red, float green, float blue, float alpha);
void SetClearDepthCore(GlRenderState& state, float depth);
void SetClearStencilCore(GlRenderState& state, int32_t stencil);

// Record state only: no lock frame.
void glClearColor(float red, float green, float blue, float alpha);
void glClearDepthf(float depth);
void glClearStencil(int32_t stencil);

}  // namespace korvend::render
