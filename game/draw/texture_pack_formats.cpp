/*
 * Turns a pack's pixel format code into the GL values for its upload and works out how many bytes
 * that upload reads. New-form and old-form packs number their formats differently, so each form
 * has a table indexed directly by the code. PackLevelBytes takes an entry of either table.
 */
#include "game/draw/texture_pack_formats.h"

#include "game/render/gl/gl_texture_formats.h"

#include <algorithm>
#include <iterator>

namespace korvend::draw {
namespace {

using render::kGlAlpha8;
using render::kGlCompressedRgbaDxt1;
using render::kGlCompressedRgbaDxt3;
using render::kGlCompressedRgbaDxt5;
using render::kGlCompressedRgbDxt1;
using render::kGlRgb5A1;
using render::kGlRgb8;
using render::kGlRgba4;
using render::kGlRgba8;

// A row's position is its code, so rows must keep their order. S3TC rows carry the compressed
// constant in format, not in internal_format, and IsCompressedPackFormat is given that field.
constexpr PackPixelFormat kNewFormats[] = {
    {kGlAlpha8, kGlAlpha, kGlUnsignedByte},
    {kGlRgb8, kGlRgb, kGlUnsignedByte},
    {kGlRgba8, kGlRgba, kGlUnsignedByte},
    {kGlRgb, kGlRgb, kGlUnsignedShort565Rev},
    {kGlRgb5A1, kGlRgba, kGlUnsignedShort1555Rev},
    {kGlRgba4, kGlRgba, kGlUnsignedShort4444Rev},
    {kGlRgba8, kGlCompressedRgbDxt1, kGlUnsignedByte},
    {kGlRgba8, kGlCompressedRgbaDxt1, kGlUnsignedByte},
    {kGlRgba8, kGlCompressedRgbaDxt3, kGlUnsignedByte},
    {kGlRgba8, kGlCompressedRgbaDxt5, kGlUnsignedByte},
};

// Lacks the three 16-bit formats, so S3TC codes are 3 lower: 6 in the new table is 3 here.
constexpr PackPixelFormat kOldFormats[] = {
    {kGlAlpha8, kGlAlpha, kGlUnsignedByte},
    {kGlRgb8, kGlRgb, kGlUnsignedByte},
    {kGlRgba8, kGlRgba, kGlUnsignedByte},
    {kGlRgba8, kGlCompressedRgbDxt1, kGlUnsignedByte},
    {kGlRgba8, kGlCompressedRgbaDxt1, kGlUnsignedByte},
    {kGlRgba8, kGlCompressedRgbaDxt3, kGlUnsignedByte},
    {kGlRgba8, kGlCompressedRgbaDxt5, kGlUnsignedByte},
};

// For uncompressed entries only; the packed 16-bit types take 2 bytes whatever their channels.
uint32_t ClientTexelBytes(const PackPixelFormat& format) {
  if (format.type != kGlUnsignedByte) return 2;
  if (format.format == kGlAlpha) return 1;
  return format.format == kGlRgb ? 3 : 4;
}

}  // namespace

const PackPixelFormat* NewPackPixelFormat(uint32_t code) {
  return code < std::size(kNewFormats) ? &kNewFormats[code] : nullptr;
}

const PackPixelFormat* OldPackPixelFormat(uint32_t code) {
  return code < std::size(kOldFormats) ? &kOldFormats[code] : nullptr;
}

// Relies on the four S3TC constants being consecutive, as GL numbers them.
bool IsCompressedPackFormat(uint32_t format) {
  return format >= kGlCompressedRgbDxt1 && format <= kGlCompressedRgbaDxt5;
}

uint64_t PackLevelBytes(const PackPixelFormat& format, uint32_t width, uint32_t height) {
  if (!IsCompressedPackFormat(format.format)) return uint64_t{width} * height * ClientTexelBytes(format);
  uint64_t block_bytes = format.format <= kGlCompressedRgbaDxt1 ? 8 : 16;
  // 16 x 8 texels of DXT5 are 4 x 2 blocks of 16 bytes, 128 in all; a 2 x 2 level still takes one
  // block.
  return uint64_t{std::max(1u, width / 4)} * std::max(1u, height / 4) * block_bytes;
}

}  // namespace korvend::draw
