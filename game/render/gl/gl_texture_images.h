#pragma once
// Image definition: the three entry points that give the texture bound to a
// target's kind its storage (on the first definition) and write one level of
// client texels into it, through a level address and pitch cached on the
// first write of each (face, level).

#include "game/render/gl/gl_texture_state.h"

#include <cstdint>

namespace korvend::render {

// Border and format are not used; type matters only for
// GL_LUMINANCE_ALPHA16F_ARB (GL_FLOAT texels become halves); image size is
// not used here (glCompressedTexImage2D checks it). Refused, logged and
// changing nothing: a level above 12, and a definition that does not fit the
// storage it would write (existing storage, or the storage the call makes),
// or a buffer view past the end of the current buffer.
void TexImageCore(GlTextureState& block, uint32_t target, uint32_t level, uint32_t internal_format, uint32_t width,
                  uint32_t height, uint32_t border, uint32_t format, uint32_t type, uint32_t pixels,
                  uint32_t image_size);

void glTexImage2D(uint32_t target, uint32_t level, uint32_t internal_format, uint32_t width, uint32_t height,
                  uint32_t border, uint32_t format, uint32_t type, uint32_t pixels);
// A line of `width` texels, height 1.
void glTexImage1D(uint32_t target, uint32_t level, uint32_t internal_format, uint32_t width, uint32_t border,
                  uint32_t format, uint32_t type, uint32_t pixels);
// Block-compressed (or any) data of `image_size` bytes; data smaller than the
// level's stored bytes is refused (logged) and nothing changes.
void glCompressedTexImage2D(uint32_t target, uint32_t level, uint32_t internal_format, uint32_t width,
                            uint32_t height, uint32_t border, uint32_t image_size, uint32_t data);

}  // namespace korvend::render
