#include "game/sprites/sprite_vertex_format.h"

#include <array>

namespace korvend::sprites {
namespace {

// Positions, normals, generic 6, an unused triple, four coordinate sets,
// colours, an unused quad, generic 1 and 7, an unused quad.
constexpr std::array<uint32_t, kSpriteStreamKinds> kKindComponents = {3, 3, 4, 3, 2, 2, 2, 2, 4, 4, 4, 4, 4};

}  // namespace

uint32_t SpriteKindComponents(uint32_t kind) { return kind < kSpriteStreamKinds ? kKindComponents[kind] : 0u; }

uint32_t GetVertexFormatSize(uint32_t format) {
  uint32_t size = 0;
  for (uint32_t kind = 0; kind < kSpriteStreamKinds; ++kind) {
    if (format & (1u << kind)) size += kKindComponents[kind] * 4;
  }
  return size;
}

}  // namespace korvend::sprites
