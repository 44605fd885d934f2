#pragma once
// Blending: factors, equations and the constant colour. The GL values are
// stored as passed; their device codes are kept in `blend_control`, which is
// sent at once while GL_BLEND is on and kept for it while it is off.
//
// blend_control, bit 0 lowest: colour source factor 0-4, colour operation
// 5-7, colour destination factor 8-15, alpha source factor 16-20, alpha
// operation 21-23, alpha destination factor 24-31.

#include "game/render/gl/gl_render_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlZero = 0;
constexpr uint32_t kGlOne = 1;
constexpr uint32_t kGlSrcAlpha = 0x0302;
constexpr uint32_t kGlOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kGlFuncAdd = 0x8006;
constexpr uint32_t kGlMin = 0x8007;
constexpr uint32_t kGlMax = 0x8008;
constexpr uint32_t kGlFuncSubtract = 0x800A;
constexpr uint32_t kGlFuncReverseSubtract = 0x800B;

// The device factor of a GL blend factor; ONE (1) for anything unlisted.
uint32_t MapBlendFactor(uint32_t factor);
// The device operation of a GL blend equation; ADD (0) for anything unlisted.
uint32_t MapBlendEquation(uint32_t mode);

void SetBlendEquationCore(GlRenderState& state, uint32_t mode_rgb, uint32_t mode_alpha);
void SetBlendFuncCore(GlRenderState& state, uint32_t src_rgb, uint32_t dst_rgb, uint32_t src_alpha,
                      uint32_t dst_alpha);
// Sends the colour packed as the clear colour is.
void SetBlendColorCore(GlRenderState& state, float red, float green, float blue, float alpha);

void glBlendColor(float red, float green, float blue, float alpha);
void glBlendEquation(uint32_t mode);
void glBlendFunc(uint32_t src, uint32_t dst);
void glBlendFuncSeparate(uint32_t src_rgb, uint32_t dst_rgb, uint32_t src_alpha, uint32_t dst_alpha);

}  // namespace korvend::render
