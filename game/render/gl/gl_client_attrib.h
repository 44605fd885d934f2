#pragma once
// The client attribute stack (16 saved client states) and the vertex-array
// defaults of the set-up, both applied through the ordinary array cores so
// that the Direct3D streams agree with the block.

#include "game/render/gl/gl_vertex_array_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlClientPixelStoreBit = 0x1;
constexpr uint32_t kGlClientVertexArrayBit = 0x2;

// Applies a saved client state to the renderer's block: the client unit,
// then each slot's pointer (the array buffer bound now decides whether it is
// buffer-bound) and enabled byte, slot 0 first.
void RestoreClientArrays(const GlClientArrayState& saved);
// Empties the stack and gives every slot size 4, GL_FLOAT, no pointer,
// disabled, unbinding all 16 streams; flags, constant vectors and immediate
// buffers stay.
void ResetVertexArrayState(GlVertexArrayState& block);

// No lock frame: only copies words. A push at depth 16 is lost; a level
// saves the arrays only with GL_CLIENT_VERTEX_ARRAY_BIT.
void glPushClientAttrib(uint32_t mask);
void glPopClientAttrib();

}  // namespace korvend::render
