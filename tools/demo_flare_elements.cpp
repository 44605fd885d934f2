#include "tools/demo_flare_elements.h"

#include <array>
#include <string>

namespace korvend::tools {
namespace {

constexpr uint32_t kNormalStream = 1;
constexpr uint32_t kColourStream = 8;
constexpr uint32_t kTwoSided = 0x8;  // material flag

constexpr std::array<std::array<float, 3>, 4> kFlareColours = {{
    {1.0f, 0.9f, 0.6f},
    {1.0f, 0.6f, 0.3f},
    {0.6f, 0.8f, 1.0f},
    {0.9f, 0.5f, 0.9f},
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
  SpriteMaterialSpec material = DefaultSpriteMaterial(0);
  material.flags = kTwoSided;
  element.materials = {material};
}

}  // namespace korvend::tools
