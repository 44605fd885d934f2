#pragma once
// The per-fragment tests and writes: colour mask, logic op, alpha test
// function and reference, depth function and depth writes.

#include "game/render/gl/gl_render_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlNever = 0x0200;
constexpr uint32_t kGlLess = 0x0201;
constexpr uint32_t kGlGreater = 0x0204;
constexpr uint32_t kGlAlways = 0x0207;
constexpr uint32_t kGlCopy = 0x1503;

// GL_NEVER..GL_ALWAYS to the device compare values 0..7; anything else 7.
uint32_t MapCompareFunc(uint32_t func);
// The device alpha reference: trunc(ref x colour scale) in single precision,
// converted toward zero to 64 bits (NaN 0, saturated), low 32 bits.
uint32_t AlphaRefOf(float ref);

void SetColorMaskCore(GlRenderState& state, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
// Recorded only: the device has no logic op.
void SetLogicOpCore(GlRenderState& state, uint32_t mode);
void SetAlphaFuncCore(GlRenderState& state, uint32_t func, float ref);
void SetDepthFuncCore(GlRenderState& state, uint32_t func);
void SetDepthMaskCore(GlRenderState& state, uint32_t flag);

// The byte arguments arrive in full registers; their low bytes count.
void glColorMask(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
void glAlphaFunc(uint32_t func, float ref);
void glDepthFunc(uint32_t func);
void glDepthMask(uint32_t flag);

}  // namespace korvend::render
