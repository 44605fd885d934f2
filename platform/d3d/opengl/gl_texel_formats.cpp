/*
 * Maps a guest format code to the GL formats, byte swap and swizzle used to store and sample it.
 * FindGlTexelFormat lets ByNumber choose the storage from the low bits, then looks at the whole
 * code to replace the swizzle where codes with the same number differ in how their channels are
 * read.
 */
#include "platform/d3d/opengl/gl_texel_formats.h"

#include "platform/xg/texture_format.h"

namespace korvend::d3d::opengl {
namespace {

// Position in the array is the channel the shader sees, the value is where it comes from:
// kLuminanceAlpha returns red, red, red, green.
constexpr std::array<GLint, 4> kRgba{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
constexpr std::array<GLint, 4> kRgbOne{GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
constexpr std::array<GLint, 4> kLuminance{GL_RED, GL_RED, GL_RED, GL_ONE};
constexpr std::array<GLint, 4> kAlphaOnly{GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
constexpr std::array<GLint, 4> kLuminanceAlpha{GL_RED, GL_RED, GL_RED, GL_GREEN};

// Format codes whose swizzle differs from their number's plain RGBA.
constexpr uint32_t kCodeAlpha8 = 0x04900002;
// A code's low six bits are the number ByNumber sees: this one and kCodeAlpha8 both end in number
// 0x02 and share GL_R8 storage, so the full code has to tell them apart.
constexpr uint32_t kCodeLuminance8 = 0x28000002;
constexpr uint32_t kCodeTwoByte = 0x2D04000A;
constexpr uint32_t kCodeLuminance32F = 0x2DA2ABA4;
constexpr uint32_t kCodeLuminanceAlpha16F = 0x0802AA9C;
// The top byte 0x2A marks the RGB forms (GL_RGB5, GL_RGB8, RGB DXT1): alpha reads one.
constexpr uint32_t kRgbOnlyTopByte = 0x2A;

// The swap follows the size of the unit GL reads, 16 or 32 bits, and is kNone for data read as
// single bytes. A swizzle given here is the default that FindGlTexelFormat may replace.
std::optional<GlTexelFormat> ByNumber(uint32_t number) {
  switch (number) {
    case 0x02: return GlTexelFormat{GL_R8, GL_RED, GL_UNSIGNED_BYTE, TexelSwap::kNone, false, false, kLuminance};
    // 1_5_5_5: alpha in bit 15, then red, green, blue, in a big-endian word.
    case 0x03:
      // With GL_BGRA and the REV type, blue is in the low five bits and alpha in bit 15: guest
      // bytes FC 00 make the word 0xFC00, opaque red.
      return GlTexelFormat{GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, TexelSwap::k16, false, false, kRgba};
    // 8_8_8_8: bytes red, green, blue, alpha in memory order.
    case 0x06: return GlTexelFormat{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, TexelSwap::kNone, false, false, kRgba};
    case 0x0A: return GlTexelFormat{GL_RG8, GL_RG, GL_UNSIGNED_BYTE, TexelSwap::kNone, false, false, kLuminanceAlpha};
    // 4_4_4_4: alpha in bits 12-15, then red, green, blue, in a big-endian word.
    case 0x0F:
      return GlTexelFormat{GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, TexelSwap::k16, false, false, kRgba};
    case 0x12:
      // Block-compressed data has no pixel format or type; uploads pass the internal format
      // instead. The blocks are made of 16-bit words, hence k16.
      return GlTexelFormat{GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, TexelSwap::k16, true, false, kRgba};
    case 0x13:
      return GlTexelFormat{GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, TexelSwap::k16, true, false, kRgba};
    case 0x14:
      return GlTexelFormat{GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, TexelSwap::k16, true, false, kRgba};
    case 0x16:
      // A sampled depth value arrives in the red channel, so the luminance swizzle repeats it in
      // green and blue.
      return GlTexelFormat{GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, TexelSwap::k32, false, true,
                           kLuminance};
    case 0x18:
      return GlTexelFormat{GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, TexelSwap::k16, false, true,
                           kLuminance};
    case 0x1C: return GlTexelFormat{GL_RG16F, GL_RG, GL_HALF_FLOAT, TexelSwap::k16, false, false, kRgba};
    case 0x1D:
    case 0x20: return GlTexelFormat{GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, TexelSwap::k16, false, false, kRgba};
    // With the plain swizzle, channels that the storage lacks read as 0 and alpha as 1.
    case 0x24: return GlTexelFormat{GL_R32F, GL_RED, GL_FLOAT, TexelSwap::k32, false, false, kRgba};
    case 0x26: return GlTexelFormat{GL_RGBA32F, GL_RGBA, GL_FLOAT, TexelSwap::k32, false, false, kRgba};
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<GlTexelFormat> FindGlTexelFormat(uint32_t format_code) {
  std::optional<GlTexelFormat> format = ByNumber(xg::FormatNumber(format_code));
  if (!format) return std::nullopt;
  // The tiled bit says how texels are laid out, not what their channels mean, so it is masked off
  // before comparing. For example 0x04900002 has number 0x02, gets GL_R8 with the luminance
  // swizzle, and leaves here as alpha-only: a sample returns (0, 0, 0, red).
  switch (format_code & ~xg::kFormatTiled) {
    case kCodeAlpha8: format->swizzle = kAlphaOnly; break;
    case kCodeLuminance8:
    case kCodeLuminance32F: format->swizzle = kLuminance; break;
    case kCodeTwoByte:
    case kCodeLuminanceAlpha16F: format->swizzle = kLuminanceAlpha; break;
    default:
      if ((format_code >> 24) == kRgbOnlyTopByte) format->swizzle = kRgbOne;
      break;
  }
  return format;
}

}  // namespace korvend::d3d::opengl
