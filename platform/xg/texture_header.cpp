/*
 * Applies the layout arithmetic to the fields of a texture header. HeaderTexelFormat is the gate:
 * the other functions dereference the format lookup directly and rely on it having passed.
 */
#include "platform/xg/texture_header.h"

namespace korvend::xg {

std::optional<TexelFormat> HeaderTexelFormat(const TextureHeader& header) {
  // The kind is tested first, because a surface header has other fields where a texture keeps its
  // format and size.
  if (!IsTextureKind(HeaderKind(header))) return std::nullopt;
  std::optional<TexelFormat> format = FindTexelFormat(FormatNumber(header.format));
  if (!format || !CheckTextureShape(*format, header.width, header.height, header.depth, header.levels).empty()) {
    return std::nullopt;
  }
  return format;
}

LevelLayout HeaderLevelLayout(const TextureHeader& header, uint32_t level) {
  TexelFormat format = *FindTexelFormat(FormatNumber(header.format));
  return ComputeLevelLayout(format, header.width, header.height, header.depth, level);
}

uint32_t HeaderLevelAddress(const TextureHeader& header, uint32_t slice, uint32_t level) {
  LevelLayout layout = HeaderLevelLayout(header, level);
  uint32_t start = header.base_address + layout.offset;
  uint32_t mip_address = header.mip_address;
  // Offsets count from level 0, so level 1's is taken off. For 256 x 256 at 4 bytes, level 2 lies
  // at 0x50000 and level 1 at 0x40000, so it starts at mip_address + 0x10000.
  if (level > 0 && mip_address != 0) start = mip_address + layout.offset - HeaderLevelLayout(header, 1).offset;
  return start + slice * layout.slice_size;
}

uint32_t HeaderDataSize(const TextureHeader& header) {
  TexelFormat format = *FindTexelFormat(FormatNumber(header.format));
  return TextureDataSize(format, header.width, header.height, header.depth, header.levels);
}

}  // namespace korvend::xg
