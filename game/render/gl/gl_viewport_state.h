#pragma once
// Viewport, depth range and scissor box. The device viewport carries the
// depth range and only takes sizes of at least 1; the scissor box goes to
// the device as a rectangle without any size test.

#include "game/render/gl/gl_render_state.h"

#include <cstdint>

namespace korvend::render {

void SetViewportCore(GlRenderState& state, int32_t x, int32_t y, int32_t width, int32_t height);
// Clamps each value to the depth-range bounds (NaN to the lower); with
// `apply` set, sends the stored viewport with the new range when it has a size.
void SetDepthRangeCore(GlRenderState& state, float near_value, float far_value, uint32_t apply);
void SetScissorCore(GlRenderState& state, int32_t x, int32_t y, int32_t width, int32_t height);

void glViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void glScissor(int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace korvend::render
