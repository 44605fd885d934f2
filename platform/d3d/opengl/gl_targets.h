#pragma once
// Render targets and depth surfaces as GL textures behind one framebuffer
// object; clears, the plain resolve of render target 0 into a texture, and
// the hand-over of a presented front buffer to the sink.

#include "platform/d3d/backend_types.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>
#include <span>

namespace korvend::d3d::opengl {

// The surface's GL texture (made or remade to the header's size and format),
// or null for an address that is no surface.
GlSurfaceEntry* PrepareSurface(GlBackendState& state, uint32_t surface);

// Attaches the bound targets to the draw framebuffer when they changed;
// false (logged once) when there is no render target to draw into.
bool BindDrawTargets(GlBackendState& state);

void ClearTargets(GlBackendState& state, std::span<const D3DRect> rects, uint32_t flags, uint32_t color,
                  float depth, uint32_t stencil);
void ResolveTarget(GlBackendState& state, const D3DResolveArgs& args);
// Any thread: hands the texture's last GPU-written frame to the sink.
void PresentTexture(GlBackendState& state, uint32_t texture);

GlImage ReadBackGlTexture(GLuint texture, GLint level, uint32_t width, uint32_t height);

void DeleteSurface(GlBackendState& state, uint32_t surface);

}  // namespace korvend::d3d::opengl
