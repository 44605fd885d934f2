#pragma once
// Resolves: render target 0 (or the depth-stencil surface) copied inside GL
// into a texture level and face at a point (a depth copy deferred,
// gl_resolve_copies.h), then the clears the flags ask for. A rectangle or point reaching outside the surface or the level is
// clipped, a level or face the texture lacks refused, each logged once per
// texture.

#include "platform/d3d/backend_types.h"
#include "platform/d3d/opengl/gl_backend_state.h"

namespace korvend::d3d::opengl {

void ResolveTarget(GlBackendState& state, const D3DResolveArgs& args);

}  // namespace korvend::d3d::opengl
