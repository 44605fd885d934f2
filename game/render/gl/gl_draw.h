#pragma once
// The three draws. Client data (arrays in game memory, client indices,
// immediate-mode attributes) is copied into the frame's rings and drawn with
// a prebuilt declaration, which is dropped again after the draw; buffer data
// is already bound and drawn with an FVF layout, or with the declaration
// glSelectBufferDeclaration chose for a buffer with a vertex format. No draw
// locks a Direct3D buffer: the rings stay mapped and only the GPU caches are
// invalidated over what was written.
//
// glDrawArrays and glDrawElements leave the pending-state flush to their
// callers; glEnd runs it itself.

#include "game/render/gl/gl_vertex_array_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlUnsignedShort = 0x1403;

// A non-positive count draws nothing.
void DrawArraysCore(GlVertexArrayState& block, uint32_t mode, int32_t first, int32_t count);
// 16-bit indices only. Without an element-array buffer `indices` is a game
// address, and the client arrays are copied far enough for the largest index.
// With one it is a byte offset into it.
void DrawElementsCore(GlVertexArrayState& block, uint32_t mode, int32_t count, uint32_t type, uint32_t indices);
// Leaves immediate mode and draws what was given since glBegin: an attribute
// given once becomes a constant, one given for fewer vertices than the draw
// repeats its last value, and fewer than two vertices draw nothing.
void EndPrimitiveCore(GlVertexArrayState& block);

void glDrawArrays(uint32_t mode, int32_t first, int32_t count);
void glDrawElements(uint32_t mode, int32_t count, uint32_t type, uint32_t indices);
void glEnd();

}  // namespace korvend::render
