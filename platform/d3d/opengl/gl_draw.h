#pragma once
// Draws: the program for the bound shader pair, constants, textures, vertex
// streams and indices made current, then one GL draw. A draw whose program
// cannot be made, or whose data lies outside its buffers, is skipped.

#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>

namespace korvend::d3d::opengl {

void DrawArrays(GlBackendState& state, uint32_t primitive, uint32_t start, uint32_t count);
void DrawIndexed(GlBackendState& state, uint32_t primitive, int32_t base_vertex, uint32_t start_index,
                 uint32_t index_count);

}  // namespace korvend::d3d::opengl
