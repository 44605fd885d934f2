#pragma once
// Where the texels of a texture level lie. Tiling is the identity here, so a
// level is rows of texels (or of 4 x 4 blocks) whose pitch is the row's bytes
// rounded up to 256; callers that assume packed rows read the wrong bytes.
// Levels follow each other from level 0; a level holds one slice per cube
// face (else one), and every slice starts on a 4,096-byte boundary.

#include "platform/xg/texture_format.h"

#include <cstdint>
#include <string>

namespace korvend::xg {

inline constexpr uint32_t kPitchAlignment = 256;
inline constexpr uint32_t kSliceAlignment = 4096;
inline constexpr uint32_t kMaxTextureDimension = 8192;

struct LevelLayout {
  uint32_t width;        // texels
  uint32_t height;
  uint32_t row_bytes;    // one row of texels or blocks, packed
  uint32_t rows;         // rows of texels or blocks
  uint32_t pitch;        // bytes from one row to the next
  uint32_t slice_size;   // pitch x rows, rounded up to 4,096
  uint32_t offset;       // from the start of level 0
};

// The level count of a full chain down to one texel.
uint32_t FullLevelCount(uint32_t width, uint32_t height);

// Empty when the shape can be laid out; else what is wrong with it, naming
// the value. The whole data size must fit in 32 bits.
std::string CheckTextureShape(const TexelFormat& format, uint32_t width, uint32_t height, uint32_t slices,
                              uint32_t levels);

// Layout of one level of a texture whose level 0 is width x height; the shape
// must have passed CheckTextureShape (with at least level + 1 levels).
LevelLayout ComputeLevelLayout(const TexelFormat& format, uint32_t width, uint32_t height, uint32_t slices,
                               uint32_t level);

// Bytes from the start of level 0 to the end of the last level.
uint32_t TextureDataSize(const TexelFormat& format, uint32_t width, uint32_t height, uint32_t slices,
                         uint32_t levels);

}  // namespace korvend::xg
