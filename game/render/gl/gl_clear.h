#pragma once
// The frame's clear: glClear turns GL buffer bits into Direct3D clear flags
// and clears the render target with the recorded clear values. A tiled
// frame-buffer record is cleared inside a tile flush, and the clear is
// written down for the tile resolves that apply it per tile.

#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_framebuffer_state.h"

#include <cstdint>

namespace korvend::render {

// Direct3D clear flags of a GL buffer mask: 0xF colour, 0x10 depth, 0x20
// stencil; other bits count for nothing.
uint32_t ClearFlagsOfMask(uint32_t mask);

void ClearFramebuffer(GlFramebufferState& block, uint32_t flags, uint32_t color, float depth, uint32_t stencil);

// Lock frame around the clear; a mask naming no buffer clears nothing.
void glClear(uint32_t mask);

}  // namespace korvend::render
