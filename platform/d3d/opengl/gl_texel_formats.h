#pragma once
// How each texel format of the runtime becomes a GL texture: the GL format,
// the byte order of the guest texels, and the channel swizzle the full format
// code asks for (alpha-only, luminance, alpha forced to one).

#include "platform/d3d/opengl/gl_includes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace korvend::d3d::opengl {

enum class TexelSwap : uint8_t { kNone, k16, k32 };

struct GlTexelFormat {
  GLenum internal_format;
  GLenum format;  // 0 for block-compressed formats
  GLenum type;
  TexelSwap swap;
  bool compressed;
  bool depth;
  std::array<GLint, 4> swizzle;  // GL_TEXTURE_SWIZZLE_RGBA
};

// The GL form of a full format code (number in the low six bits); none for a
// number the backend cannot show.
std::optional<GlTexelFormat> FindGlTexelFormat(uint32_t format_code);

}  // namespace korvend::d3d::opengl
