#pragma once
// Texel formats by number: the low six bits of a Direct3D format code. Each
// number gives the bytes of one texel, or of one 4 x 4 block for the block
// compressed formats.

#include <cstdint>
#include <optional>

namespace korvend::xg {

inline constexpr uint32_t kFormatNumberMask = 0x3F;
inline constexpr uint32_t kFormatTiled = 0x100;

struct TexelFormat {
  uint32_t bytes;  // per texel, or per 4 x 4 block
  bool block;      // 4 x 4 block compressed
};

inline uint32_t FormatNumber(uint32_t format_code) { return format_code & kFormatNumberMask; }
inline bool IsTiledFormat(uint32_t format_code) { return (format_code & kFormatTiled) != 0; }

// The format of a number (format code & 0x3F); none for a number no texture
// of this system uses.
std::optional<TexelFormat> FindTexelFormat(uint32_t format_number);

}  // namespace korvend::xg
