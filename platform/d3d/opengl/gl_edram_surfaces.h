#pragma once
// Render targets and depth-stencil surfaces as GL textures standing for the
// EDRAM they occupy, keyed by EDRAM offset, size and format: headers that
// describe the same layout (every frame buffer's colour at 0 and depth right
// after it) draw into and resolve from one texture, as on the console.
// Multisampled surfaces draw single-sampled. While a tiled pass is open a
// surface covers all the pass's tiles, not only the first.

#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>

namespace korvend::d3d::opengl {

// The surface's GL texture (made, or remade larger, when needed) and the
// area this call draws or reads; empty for an address that is no surface and
// for a header whose EDRAM range passes the end of EDRAM (logged once).
GlSurfaceView PrepareSurface(GlBackendState& state, uint32_t surface);

// A surface record went away; its EDRAM, and what was drawn there, stays.
void ForgetSurface(GlBackendState& state, uint32_t surface);

void DeleteSurfaces(GlBackendState& state);

}  // namespace korvend::d3d::opengl
