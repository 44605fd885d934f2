#include "tools/demo_flare_elements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace korvend::tools {
namespace {

constexpr uint32_t kNormalStream = 1;
constexpr uint32_t kColourStream = 8;
constexpr uint32_t kTwoSided = 0x8;  // material flag
// Blended (bit 0), source factor SRC_ALPHA (bits 5-7: entry 4 of the blend
// factors), destination factor ONE_MINUS_SRC_ALPHA (bits 9-12: entry 5),
// equation ADD (bits 13-15: entry 0): each glow tints what lies behind it
// by its alpha, which shows on the light sky as well as on the ground.
constexpr uint32_t kAlphaBlend = 0x1 | 4u << 5 | 5u << 9;
constexpr uint32_t kAlphaByte = 3;  // red, green, blue, alpha in memory order

constexpr std::array<std::array<float, 3>, 4> kFlareColours = {{
    {1.0f, 0.75f, 0.3f},
    {1.0f, 0.45f, 0.15f},
    {0.35f, 0.6f, 1.0f},
    {0.85f, 0.35f, 0.85f},
}};

}  // namespace

bool IsFlareElement(uint32_t element) {
  return (element >= kFlareFirstElements && element <= kFlareLastFirstElements) ||
         (element >= kFlareFirstTailElement && element <= kFlareLastTailElement);
}

void DressFlareElement(SpriteElementSpec& element, uint32_t element_index) {
  element.name = "flare_" + std::to_string(element_index);
  const auto& rgb = kFlareColours[element_index % kFlareColours.size()];
  // The later sprites along the line are fainter.
  const float level = element_index < kFlareFirstTailElement ? 1.0f : 0.6f;
  SpritePartSpec& quad = element.parts[0];
  std::vector<float>& normals = quad.streams[kNormalStream];
  std::vector<float>& colours = quad.streams[kColourStream];
  for (uint32_t v = 0; v < quad.vertex_count; ++v) {
    normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
    colours.insert(colours.end(), {rgb[0] * level, rgb[1] * level, rgb[2] * level, 1.0f});
  }
  SpriteMaterialSpec material = DefaultSpriteMaterial(kFlareGlowTexture);
  material.flags = kTwoSided | kAlphaBlend;
  element.materials = {material};
}

PackTextureSpec MakeFlareGlowTexture(PackForm form) {
  PackTextureSpec texture = MakePackTexture(form, kFlareGlowFormat, kFlareGlowSide, kFlareGlowSide, 1);
  std::vector<uint8_t>& texels = texture.images[0].data;
  const float half = 0.5f * kFlareGlowSide;
  for (uint32_t y = 0; y < kFlareGlowSide; ++y) {
    for (uint32_t x = 0; x < kFlareGlowSide; ++x) {
      const float r = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      const float falloff = std::max(0.0f, 1.0f - r * r);
      uint8_t* texel = &texels[4 * (y * kFlareGlowSide + x)];
      std::fill_n(texel, 4, uint8_t{0xFF});
      texel[kAlphaByte] = static_cast<uint8_t>(std::lround(255.0f * falloff * falloff));
    }
  }
  return texture;
}

}  // namespace korvend::tools
