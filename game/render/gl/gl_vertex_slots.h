#pragma once
// Switching an attribute slot on or off, and binding a switched-off slot to
// one of the twelve constant vectors. Slot n is Direct3D stream n.

#include "game/render/gl/gl_vertex_array_state.h"

#include <cstdint>

namespace korvend::render {

// Three streams share one fetch-constant dirty bit.
constexpr uint32_t StreamDirtyMask(uint32_t stream) { return 1u << (stream / 3); }

// Binds stream `stream` of the current device; buffer 0 unbinds it.
void BindVertexStream(uint32_t stream, uint32_t buffer, uint32_t offset, uint32_t stride);

// Stores the enabled byte; 0 also unbinds the slot's stream (an enabled slot
// is bound by the draw). A slot past the 16 changes nothing.
void SetVertexArraySlotCore(GlVertexArrayState& block, uint32_t slot, uint8_t enable);

// Unless the slot's array is enabled, binds its stream to constant vector
// `value` (value x 16 bytes into `constant_vectors`, stride 0), so the
// attribute reads (value, value, value, value). Values outside 0..11 and
// slots past the 16 change nothing.
void BindConstantVector(GlVertexArrayState& block, uint32_t slot, int16_t value);

}  // namespace korvend::render
