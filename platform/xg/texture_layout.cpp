/*
 * Computes where texture levels lie and how much memory they take. SliceSize rounds one slice,
 * LevelsSize sums slices over levels, and the public functions build on both. Sums run in 64 bits;
 * CheckTextureShape compares the total with the 32-bit limit, and the other functions narrow on
 * the strength of that check.
 */
#include "platform/xg/texture_layout.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvend::xg {
namespace {

uint64_t RoundUp(uint64_t value, uint64_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// The smaller side reaches one texel first and stays there while the other keeps halving.
uint32_t LevelDimension(uint32_t size, uint32_t level) { return std::max(1u, size >> level); }

uint32_t Units(const TexelFormat& format, uint32_t texels) {
  // A partly filled block takes a whole one: 10 texels need 3 blocks.
  return format.block ? std::max(1u, (texels + 3) / 4) : texels;
}

// For 100 x 100 at 4 bytes, 400 bytes round to pitch 512; 100 rows make 51,200, which rounds to
// 53,248.
uint64_t SliceSize(const TexelFormat& format, uint32_t width, uint32_t height, uint32_t level) {
  uint64_t row_bytes = uint64_t{Units(format, LevelDimension(width, level))} * format.bytes;
  uint64_t rows = Units(format, LevelDimension(height, level));
  return RoundUp(RoundUp(row_bytes, kPitchAlignment) * rows, kSliceAlignment);
}

uint64_t LevelsSize(const TexelFormat& format, uint32_t width, uint32_t height, uint32_t slices, uint32_t levels) {
  uint64_t total = 0;
  for (uint32_t level = 0; level < levels; ++level) total += SliceSize(format, width, height, level) * slices;
  return total;
}

}  // namespace

// The longer side decides: 640 x 480 halves through 320, 160, 80, 40, 20, 10, 5 and 2 to 1, giving
// 10 levels.
uint32_t FullLevelCount(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  for (uint32_t size = std::max(width, height); size > 1; size >>= 1) ++levels;
  return levels;
}

std::string CheckTextureShape(const TexelFormat& format, uint32_t width, uint32_t height, uint32_t slices,
                              uint32_t levels) {
  if (width == 0 || width > kMaxTextureDimension) {
    return fmt::format("width {} is outside 1..{}", width, kMaxTextureDimension);
  }
  if (height == 0 || height > kMaxTextureDimension) {
    return fmt::format("height {} is outside 1..{}", height, kMaxTextureDimension);
  }
  // Needs the bounded sides above: 8192 allows at most 14 levels, which keeps later shifts by a
  // level below 32.
  uint32_t full = FullLevelCount(width, height);
  if (levels == 0 || levels > full) {
    return fmt::format("level count {} is outside 1..{} for {} x {}", levels, full, width, height);
  }
  uint64_t size = LevelsSize(format, width, height, slices, levels);
  // An 8192 x 8192 cube at 16 bytes per texel needs 6 GiB for level 0 alone and is refused here.
  if (size > UINT32_MAX) return fmt::format("texel data of {} bytes does not fit in 32 bits", size);
  return {};
}

LevelLayout ComputeLevelLayout(const TexelFormat& format, uint32_t width, uint32_t height, uint32_t slices,
                               uint32_t level) {
  LevelLayout layout{};
  layout.width = LevelDimension(width, level);
  layout.height = LevelDimension(height, level);
  layout.row_bytes = Units(format, layout.width) * format.bytes;
  layout.rows = Units(format, layout.height);
  layout.pitch = static_cast<uint32_t>(RoundUp(layout.row_bytes, kPitchAlignment));
  layout.slice_size = static_cast<uint32_t>(SliceSize(format, width, height, level));
  // Passing the level as a count sums only the levels before it, so level 0 gets offset 0.
  layout.offset = static_cast<uint32_t>(LevelsSize(format, width, height, slices, level));
  return layout;
}

uint32_t TextureDataSize(const TexelFormat& format, uint32_t width, uint32_t height, uint32_t slices,
                         uint32_t levels) {
  return static_cast<uint32_t>(LevelsSize(format, width, height, slices, levels));
}

}  // namespace korvend::xg
