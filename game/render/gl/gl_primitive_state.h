#pragma once
// How primitives are drawn beyond the polygon state: the shade model, the
// line width, point size and parameters and per-unit coordinate replacement.
// The shade model and line width are only recorded.

#include "game/render/gl/gl_render_state.h"
#include "generated/default/be.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlSmooth = 0x1D01;
constexpr uint32_t kGlPointSizeMin = 0x8126;
constexpr uint32_t kGlPointSizeMax = 0x8127;
constexpr uint32_t kGlPointFadeThresholdSize = 0x8128;
constexpr uint32_t kGlPointDistanceAttenuation = 0x8129;
constexpr uint32_t kGlPointSpriteRMode = 0x8863;
constexpr uint32_t kGlPointSpriteCoordOrigin = 0x8CA0;
constexpr uint32_t kGlLowerLeft = 0x8CA1;
constexpr uint32_t kGlUpperLeft = 0x8CA2;
constexpr uint32_t kGlS = 0x2000;
constexpr uint32_t kGlR = 0x2002;

void SetShadeModelCore(GlRenderState& state, uint32_t mode);
void SetLineWidthCore(GlRenderState& state, float width);
void SetPointSizeCore(GlRenderState& state, float size);
// `values` are the parameter's words (floats, or an enumerant for the R mode
// and the origin); a null pointer does nothing. Sizes below the zero
// constant are dropped, unlisted enumerants ignored; GL_POINT_BIT is marked
// for every name.
void SetPointParameterCore(GlRenderState& state, uint32_t pname, const be_u32* values);
// Units above 15 change nothing, not even the changed-group word.
void SetCoordReplaceCore(GlRenderState& state, uint32_t unit, uint32_t flag);

// Record only: no lock frame.
void glShadeModel(uint32_t mode);
void glLineWidth(float width);

}  // namespace korvend::render
