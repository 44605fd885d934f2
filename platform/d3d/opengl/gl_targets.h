#pragma once
// The draw framebuffer over render target 0 and the depth-stencil surface
// (gl_edram_surfaces.h), clears, and the hand-over of a presented front
// buffer to the sink.

#include "platform/d3d/backend_types.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>
#include <span>

namespace korvend::d3d::opengl {

// Attaches the bound targets to the draw framebuffer when they changed;
// false when there is no render target to draw into.
bool BindDrawTargets(GlBackendState& state);

void ClearTargets(GlBackendState& state, std::span<const D3DRect> rects, uint32_t flags, uint32_t color,
                  float depth, uint32_t stencil);

// Clears what the clear flags name (0xF colour, 0x10 depth, 0x20 stencil) of
// the bound targets, inside `region` or, when null, all of them; the device's
// write masks and scissor do not apply.
void ClearRegion(GlBackendState& state, const D3DRect* region, uint32_t flags, const float color[4], float depth,
                 uint32_t stencil);

// Any thread: hands the texture's last GPU-written frame to the sink.
void PresentTexture(GlBackendState& state, uint32_t texture);

GlImage ReadBackGlTexture(GLuint texture, GLint level, uint32_t width, uint32_t height);

}  // namespace korvend::d3d::opengl
