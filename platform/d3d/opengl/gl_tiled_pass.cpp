/*
 * Holds the record of one tiled pass: opening it stores the tile rectangles and a size that covers
 * them all, and the tile mask then decides which constant writes and which tile rectangle the two
 * queries report. A mask of 0 restricts nothing.
 */
#include "platform/d3d/opengl/gl_tiled_pass.h"

#include "platform/xg/texture_layout.h"

#include <algorithm>
#include <bit>

namespace korvend::d3d::opengl {
namespace {

// Each tile owns two mask bits: tile 0 has 0x3, tile 1 has 0xC, tile 2 has 0x30.
constexpr uint32_t kTileZeroBits = 3;

uint32_t Edge(int32_t value) {
  return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, xg::kMaxTextureDimension));
}

}  // namespace

void BeginTiledPass(GlTiledPass& pass, std::span<const D3DRect> tiles) {
  pass.open = true;
  pass.tiles.assign(tiles.begin(), tiles.end());
  pass.width = 0;
  pass.height = 0;
  for (const D3DRect& tile : tiles) {
    pass.width = std::max(pass.width, Edge(tile.right));
    pass.height = std::max(pass.height, Edge(tile.bottom));
  }
  pass.tile_mask = 0;
}

void SelectTiles(GlTiledPass& pass, uint32_t tile_mask) { pass.tile_mask = tile_mask; }

void EndTiledPass(GlTiledPass& pass) { pass = {}; }

bool ConstantWritesRun(const GlTiledPass& pass) {
  return pass.tile_mask == 0 || (pass.tile_mask & kTileZeroBits) != 0;
}

const D3DRect* SelectedTile(const GlTiledPass& pass) {
  if (!pass.open || pass.tile_mask == 0) return nullptr;
  // The mask is non-zero here, so the shift stays below 32. Mask 0xC gives tile 1 with no bits
  // left over; mask 0xF gives tile 0 but leaves 0xC, so no single tile is reported.
  uint32_t tile = static_cast<uint32_t>(std::countr_zero(pass.tile_mask)) / 2;
  bool one_tile = (pass.tile_mask & ~(kTileZeroBits << (2 * tile))) == 0;
  return one_tile && tile < pass.tiles.size() ? &pass.tiles[tile] : nullptr;
}

}  // namespace korvend::d3d::opengl
