#pragma once
// The capability switch behind glEnable, glDisable and glIsEnabled: stores
// the low byte of the value in the capability's enable byte, marks the
// capability's group together with GL_ENABLE_BIT, and brings the device
// state that Direct3D holds directly in line at once.

#include "game/render/gl/gl_render_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlCullFace = 0x0B44;
constexpr uint32_t kGlLighting = 0x0B50;
constexpr uint32_t kGlColorMaterial = 0x0B57;
constexpr uint32_t kGlFog = 0x0B60;
constexpr uint32_t kGlDepthTest = 0x0B71;
constexpr uint32_t kGlNormalize = 0x0BA1;
constexpr uint32_t kGlAlphaTest = 0x0BC0;
constexpr uint32_t kGlDither = 0x0BD0;
constexpr uint32_t kGlBlend = 0x0BE2;
constexpr uint32_t kGlColorLogicOp = 0x0BF2;
constexpr uint32_t kGlScissorTest = 0x0C11;
constexpr uint32_t kGlPolygonOffsetFill = 0x8037;
constexpr uint32_t kGlVertexProgramArb = 0x8620;
constexpr uint32_t kGlFragmentProgramArb = 0x8804;
constexpr uint32_t kGlPointSprite = 0x8861;
// What the device receives for blending while GL_BLEND is off: ONE, ZERO,
// ADD for colour and alpha.
constexpr uint32_t kGlBlendControlOff = 0x10001;

// Unlisted capabilities (GL_DEPTH_CLAMP, texture target 0x9001, ...) are
// ignored: nothing stored, no group bit, no device call.
void SetCapabilityCore(GlRenderState& state, uint32_t cap, uint32_t value);
// The stored enable byte; 0 for a capability the switch ignores.
uint32_t IsEnabledCore(const GlRenderState& state, uint32_t cap);

void glEnable(uint32_t cap);
void glDisable(uint32_t cap);
// Reads only: no lock frame.
uint32_t glIsEnabled(uint32_t cap);

}  // namespace korvend::render
