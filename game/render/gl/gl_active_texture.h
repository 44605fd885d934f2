#pragma once
// The active texture unit switch: the unit that texture calls and the
// GL_TEXTURE matrix mode act on.

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlTexture0 = 0x84C0;

// GL_TEXTURE0 + unit; a unit outside 0..15 is ignored. While the matrix
// mode is GL_TEXTURE the current stack follows the new unit. No lock frame:
// nothing reaches the device.
void glActiveTexture(uint32_t texture);

}  // namespace korvend::render
