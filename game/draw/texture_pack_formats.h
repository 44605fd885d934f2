#pragma once
// The pixel formats of texture packs, as the renderer's internal format,
// format and type, and the bytes an upload of one level reads.

#include <cstdint>

namespace korvend::draw {

constexpr uint32_t kGlUnsignedByte = 0x1401;
constexpr uint32_t kGlAlpha = 0x1906;
constexpr uint32_t kGlRgb = 0x1907;
constexpr uint32_t kGlRgba = 0x1908;
constexpr uint32_t kGlUnsignedShort565Rev = 0x8364;
constexpr uint32_t kGlUnsignedShort4444Rev = 0x8365;
constexpr uint32_t kGlUnsignedShort1555Rev = 0x8366;
constexpr uint32_t kGlUnpackAlignment = 0x0CF5;

struct PackPixelFormat {
  uint32_t internal_format;
  uint32_t format;
  uint32_t type;
};

// The entry of a new-form code (0..9) or an old-form code (0..6), or null.
const PackPixelFormat* NewPackPixelFormat(uint32_t code);
const PackPixelFormat* OldPackPixelFormat(uint32_t code);

// The S3TC formats go to the renderer's compressed-image entry.
bool IsCompressedPackFormat(uint32_t format);

// Bytes an upload of width x height texels of `format` reads: texels times
// the client size, or for S3TC max(1, w / 4) x max(1, h / 4) blocks.
uint64_t PackLevelBytes(const PackPixelFormat& format, uint32_t width, uint32_t height);

}  // namespace korvend::draw
