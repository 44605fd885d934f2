#pragma once
// Tiling and untiling of a texture level. The tiled layout is the linear one
// with the level's pitch (texture_layout.h), so both calls copy rows of
// texels or 4 x 4 blocks from one pitch to the other. Only whole levels are
// copied: a destination point or a source rectangle is refused.

#include <cstdint>

namespace korvend::xg {

// Writes the linear rows at `source` (rows `source_pitch` apart) into the
// tiled level `level` at `destination`; width and height are level 0's.
// Answers 1, or 0 with a log line for a bad argument.
uint32_t XGTileSurface(uint32_t width, uint32_t height, uint32_t level, uint32_t format_number, uint32_t flags,
                       uint32_t destination, uint32_t point, uint32_t source, uint32_t source_pitch, uint32_t rect);

// Reads the tiled level at `source` back into linear rows `destination_pitch`
// apart. Mip levels are never packed here, so the packed-mip flag changes
// nothing.
uint32_t XGUntileTextureLevel(uint32_t width, uint32_t height, uint32_t level, uint32_t format_number,
                              uint32_t packed_mips, uint32_t destination, uint32_t destination_pitch, uint32_t point,
                              uint32_t source, uint32_t rect);

}  // namespace korvend::xg
