#pragma once
// Reading a texture level back into client memory, and copying a rectangle
// of the current render target into a texture level.

#include "game/render/gl/gl_texture_state.h"

#include <cstdint>

namespace korvend::render {

// The level of the record bound to the target's kind as packed rows at
// `pixels`: texel rows, or rows of 4 x 4 blocks. A level above 12, or one
// whose defined size does not lie inside the storage, is refused (logged).
void GetTexImageCore(GlTextureState& block, uint32_t target, uint32_t level, uint32_t pixels);

// Resolves the render target's rectangle (x, y, width, height) into the
// level at (x offset, level height - height - y offset): the texture's rows
// run the other way. Depth textures take a depth resolve. A rectangle outside
// the render target or the level is refused (logged).
void CopyTexSubImageCore(GlTextureState& block, uint32_t target, uint32_t level, int32_t x_offset, int32_t y_offset,
                         int32_t x, int32_t y, int32_t width, int32_t height);

// Format and type are not used: the level comes back as stored.
void glGetTexImage(uint32_t target, uint32_t level, uint32_t format, uint32_t type, uint32_t pixels);
void CopyFramebufferToTexture(uint32_t target, uint32_t level, int32_t x_offset, int32_t y_offset, int32_t x,
                              int32_t y, int32_t width, int32_t height);

}  // namespace korvend::render
