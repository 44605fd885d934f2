/*
 * Describes how each accepted internal format is stored and works out tiling and row sizes. A
 * caller finds the table entry, gets the size rule's answer from TilingRuleSaysTiled, and passes
 * both to StorageFormatCode.
 */
#include "game/render/gl/gl_texture_formats.h"

#include "game/render/gl/gl_texture_state.h"

#include <algorithm>
#include <array>

namespace korvend::render {
namespace {

constexpr uint32_t kTilingMinimum = 32;

using enum TextureTiling;

// A kRule code must have the tiled bit clear, while the other codes already carry their final bit.
// Stored and client sizes differ for RGB8 (4 and 3), RGBA16F (8 and 16) and LuminanceAlpha16F (4
// and 8).
constexpr std::array<GlTextureFormat, 20> kFormats{{
    {kGlAlpha8, 0x04900002, kRule, 1, 1, 0},
    {kGlLuminance8, 0x28000002, kRule, 1, 1, 0},
    {kGlRgb5, 0x2A200003, kRule, 2, 2, 0},
    {kGlRgb8, 0x2A200006, kRule, 4, 3, 0},
    {kGlRgba4, 0x1A20000F, kRule, 2, 2, 0},
    {kGlRgb5A1, 0x1A200003, kRule, 2, 2, 0},
    {kGlRgba8, 0x1A200006, kRule, 4, 4, 0},
    {kGlTwoByteFormat, 0x2D04000A, kRule, 2, 2, 0},
    {kGlFourByteLinearFormat, 0x18280086, kNever, 4, 4, 0},
    {kGlDepthComponent, 0x2DA00196, kAlways, 4, 4, kTextureFlagDepthFormat},
    {kGlDepthComponent16, 0x1A220158, kAlways, 2, 2, kTextureFlagDepthFormat},
    {kGlDepthComponent24, 0x2DA00196, kAlways, 4, 4, kTextureFlagDepthFormat},
    {kGlCompressedRgbDxt1, 0x2A200012, kRule, 8, 8, kTextureFlagBlockCompressed},
    {kGlCompressedRgbaDxt1, 0x1A200012, kRule, 8, 8, kTextureFlagBlockCompressed},
    {kGlCompressedRgbaDxt3, 0x1A200013, kRule, 16, 16, kTextureFlagBlockCompressed},
    {kGlCompressedRgbaDxt5, 0x1A200014, kRule, 16, 16, kTextureFlagBlockCompressed},
    {kGlRgba32f, 0x1A22ABA6, kAlways, 16, 16, 0},
    {kGlLuminance32f, 0x2DA2ABA4, kAlways, 4, 4, 0},
    {kGlRgba16f, kRgba16fFormatCode, kAlways, 8, 16, 0},
    {kGlLuminanceAlpha16f, 0x0802AA9C, kNever, 4, 8, 0},
}};

}  // namespace

// The result points into the static table, so it stays valid and is not freed.
const GlTextureFormat* FindGlTextureFormat(uint32_t internal_format) {
  for (const GlTextureFormat& format : kFormats) {
    if (format.internal_format == internal_format) return &format;
  }
  return nullptr;
}

bool TilingRuleSaysTiled(bool has_pixels, bool line, uint32_t level, uint32_t width, uint32_t height) {
  // Tested first, so a line texture stays untiled even without client texels.
  if (line) return false;
  if (!has_pixels) return true;
  // Compared in 64 bits: a large level shifted up must not wrap below 32.
  uint64_t level0_width = uint64_t{width} << level;
  uint64_t level0_height = uint64_t{height} << level;
  // Level 2 at 8 x 8 implies 32 x 32 and is tiled; at 8 x 4 it implies 32 x 16 and is not.
  return level0_width >= kTilingMinimum && level0_height >= kTilingMinimum;
}

ImageRows StoredImageRows(bool block, uint32_t texel_bytes, uint32_t width, uint32_t height) {
  if (!block) return {height, uint64_t{width} * texel_bytes};
  // A 64 x 32 image with 8-byte blocks gives 8 rows of 16 x 8 = 128 bytes. The minimum of 1 keeps
  // a 2 x 2 level at one whole block.
  uint64_t columns = std::max(1u, width / 4);
  return {std::max(1u, height / 4), columns * texel_bytes};
}

uint32_t StorageFormatCode(const GlTextureFormat& format, bool rule_says_tiled) {
  // Only kRule entries heed the size rule: RGBA8 goes from 0x1A200006 to 0x1A200106 when tiled.
  if (format.tiling != TextureTiling::kRule || !rule_says_tiled) return format.format_code;
  return format.format_code | kTiledFormatBit;
}

}  // namespace korvend::render
