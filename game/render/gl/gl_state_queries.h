#pragma once
// The state queries: matrices, a few render-state values and the material.
// They copy out of the state records and change nothing, so they take no
// lock. A null destination, or a name or face not listed, writes nothing.

#include "game/render/gl/gl_render_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlViewport = 0x0BA2;
constexpr uint32_t kGlModelviewMatrix = 0x0BA6;
constexpr uint32_t kGlProjectionMatrix = 0x0BA7;
constexpr uint32_t kGlTextureMatrix = 0x0BA8;
constexpr uint32_t kGlBlendDst = 0x0BE0;
constexpr uint32_t kGlBlendSrc = 0x0BE1;
constexpr uint32_t kGlColorClearValue = 0x0C22;
constexpr uint32_t kGlColorWritemask = 0x0C23;
constexpr uint32_t kGlPolygonOffsetUnits = 0x2A00;
constexpr uint32_t kGlPolygonOffsetFactor = 0x8038;
constexpr uint32_t kGlTransposeModelviewMatrix = 0x84E3;
constexpr uint32_t kGlTransposeProjectionMatrix = 0x84E4;
constexpr uint32_t kGlTransposeTextureMatrix = 0x84E5;
constexpr uint32_t kGlCurrentMatrixArb = 0x8641;
constexpr uint32_t kGlArrayBufferBinding = 0x8894;

void GetFloatStateCore(GlRenderState& state, uint32_t name, be_f32* values);
void GetIntegerStateCore(GlRenderState& state, uint32_t name, be_i32* values);
// GL_FRONT or GL_BACK only; the four floats of the field.
void GetMaterialCore(GlRenderState& state, uint32_t face, uint32_t name, be_f32* values);

void glGetFloatv(uint32_t name, GuestPtr<be_f32> values);
void glGetIntegerv(uint32_t name, GuestPtr<be_i32> values);
void glGetMaterialfv(uint32_t face, uint32_t name, GuestPtr<be_f32> values);

}  // namespace korvend::render
