#include "game/render/gl/gl_framebuffer_support.h"

#include "game/render/gl/gl_texture_state.h"
#include "platform/runtime/logging.h"

namespace korvend::render {
namespace {

constexpr const char* kLog = "render";
constexpr uint32_t kFormatCodeMask = 0x3F;
constexpr uint32_t kTileEdgeAlign = 32;

uint32_t RenderTargetCode(uint32_t code, bool variant) {
  switch (code) {
    case 2: case 3: case 4: case 5: case 8: case 9: case 10: case 14: case 15:
      return 6;
    case 16: case 17: case 26: case 55: case 56:
      return 21;
    case 24: case 25:
      return 13;
    case 27: case 30:
      return 36;
    case 28:
      return 31;
    case 29: case 32:
      return variant ? 63 : 32;
    case 38:
      return variant ? 32 : 38;
    default:
      return code;
  }
}

// The far edge of strip g of `count` over `extent`, rounded up to the tile
// alignment.
uint32_t InnerEdge(uint32_t g, uint32_t extent, uint32_t count) {
  return ((g + 1) * extent / count + kTileEdgeAlign - 1) & ~(kTileEdgeAlign - 1);
}

}  // namespace

uint32_t CubeFaceIndex(uint32_t target) {
  if (target < kTextureTargetCubeFace0 || target > kTextureTargetCubeFace5) return 0;
  return target - kTextureTargetCubeFace0;
}

uint32_t RenderTargetFormat(uint32_t format, uint8_t variant) {
  return (format & ~kFormatCodeMask) | RenderTargetCode(format & kFormatCodeMask, variant != 0);
}

void ComputeTileRects(GlFramebufferObject& record) {
  if ((record.flags & kFramebufferFlagTiled) == 0u) record.tile_count = 1;
  int32_t signed_count = record.tile_count;
  if (signed_count <= 0) return;
  uint32_t count = static_cast<uint32_t>(signed_count);
  if (count > kGlFramebufferMaxTiles) {
    VELA_LOG(kLog, spdlog::level::warn, "ComputeTileRects: tile count {} is above {}; no rectangle written", count,
             kGlFramebufferMaxTiles);
    return;
  }
  bool along_x = (record.flags & kFramebufferFlagTilesAlongX) != 0u;
  uint32_t width = record.color.surface_width;
  uint32_t height = record.color.surface_height;
  for (uint32_t g = 0; g < count; ++g) {
    GlTileRect rect{0u, 0u, width, height};
    if (g > 0) {
      const GlTileRect& previous = record.tile_rects[g - 1];
      if (along_x) {
        rect.left = previous.right.get();
      } else {
        rect.top = previous.bottom.get();
      }
    }
    if (g + 1 < count) {
      if (along_x) {
        rect.right = InnerEdge(g, width, count);
      } else {
        rect.bottom = InnerEdge(g, height, count);
      }
    }
    record.tile_rects[g] = rect;
  }
}

}  // namespace korvend::render
