#pragma once
// The internal formats an image definition accepts: each one's Direct3D
// format code, whether its storage is tiled, the bytes of one stored texel
// (or 4 x 4 block) and of one client texel, and the record flags it sets.

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlAlpha8 = 0x803C;
constexpr uint32_t kGlLuminance8 = 0x8040;
constexpr uint32_t kGlRgb5 = 0x8050;
constexpr uint32_t kGlRgb8 = 0x8051;
constexpr uint32_t kGlRgba4 = 0x8056;
constexpr uint32_t kGlRgb5A1 = 0x8057;
constexpr uint32_t kGlRgba8 = 0x8058;
constexpr uint32_t kGlTwoByteFormat = 0x805C;
constexpr uint32_t kGlFourByteLinearFormat = 0x805D;
constexpr uint32_t kGlDepthComponent = 0x1902;
constexpr uint32_t kGlDepthComponent16 = 0x81A5;
constexpr uint32_t kGlDepthComponent24 = 0x81A6;
constexpr uint32_t kGlCompressedRgbDxt1 = 0x83F0;
constexpr uint32_t kGlCompressedRgbaDxt1 = 0x83F1;
constexpr uint32_t kGlCompressedRgbaDxt3 = 0x83F2;
constexpr uint32_t kGlCompressedRgbaDxt5 = 0x83F3;
constexpr uint32_t kGlRgba32f = 0x8814;
constexpr uint32_t kGlLuminance32f = 0x8818;
constexpr uint32_t kGlRgba16f = 0x881A;
constexpr uint32_t kGlLuminanceAlpha16f = 0x881F;

constexpr uint32_t kGlFloat = 0x1406;

// Format code bit that asks for tiled storage.
constexpr uint32_t kTiledFormatBit = 0x100;
// GL_RGBA16F's storage code, and the code of the view point filtering uses.
constexpr uint32_t kRgba16fFormatCode = 0x1A22AB5D;
constexpr uint32_t kRgba16fAlternateFormatCode = 0x1A22AB60;

enum class TextureTiling { kRule, kAlways, kNever };

struct GlTextureFormat {
  uint32_t internal_format;
  uint32_t format_code;  // tiled bit as the table fixes it (clear for kRule)
  TextureTiling tiling;
  uint32_t texel_bytes;   // stored, per texel or per 4 x 4 block
  uint32_t source_bytes;  // one client texel
  uint32_t record_flags;  // depth or block-compressed flag
};

// The entry of an internal format, or null for one the call does not accept.
const GlTextureFormat* FindGlTextureFormat(uint32_t internal_format);

// Tiled when there are no client texels, or when the level-0 size this
// level implies is at least 32 x 32; a line texture never is.
bool TilingRuleSaysTiled(bool has_pixels, bool line, uint32_t level, uint32_t width, uint32_t height);

// The format code for storage of this format, tiled bit included.
uint32_t StorageFormatCode(const GlTextureFormat& format, bool rule_says_tiled);

// The rows an image is stored and copied in: texel rows, or for block
// formats max(1, height / 4) rows of max(1, width / 4) blocks.
struct ImageRows {
  uint64_t rows;
  uint64_t row_bytes;  // one packed row of stored texels or blocks
};
ImageRows StoredImageRows(bool block, uint32_t texel_bytes, uint32_t width, uint32_t height);

}  // namespace korvend::render
