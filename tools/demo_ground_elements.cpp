#include "tools/demo_ground_elements.h"

#include <cstdio>

namespace korvend::tools {
namespace {

constexpr uint32_t kPlainPackage = 20;
constexpr uint32_t kMarkedPackage = 22;
// Half the ground pool's tile pitch, a hair short so neighbours show a seam.
constexpr float kHalfTile = 3.9f;
constexpr uint32_t kPositionStream = 0;
constexpr uint32_t kNormalStream = 1;
constexpr uint32_t kTexCoordStream = 4;
constexpr uint32_t kColourStream = 8;
constexpr uint32_t kTwoSided = 0x8;  // material flag

// Plain ground in three greens, marked ground in three stone greys.
constexpr float kPlainColours[kGroundTileCount][3] = {
    {0.32f, 0.55f, 0.26f}, {0.38f, 0.62f, 0.30f}, {0.28f, 0.48f, 0.22f}};
constexpr float kMarkedColours[kGroundTileCount][3] = {
    {0.62f, 0.60f, 0.55f}, {0.55f, 0.53f, 0.50f}, {0.70f, 0.66f, 0.58f}};

}  // namespace

bool HoldsGroundTiles(uint32_t slot) { return slot == kPlainPackage || slot == kMarkedPackage; }

SpriteElementSpec DemoGroundElement(uint32_t slot, uint32_t k) {
  char name[16];
  std::snprintf(name, sizeof(name), "gnd%02u_%02u", slot, k);
  SpriteElementSpec element = MakeSpriteElement(name);
  // Centre and radius of the square's bounding sphere.
  element.rect = {0.0f, 0.0f, 0.0f, 1.5f * kHalfTile};
  SpritePartSpec quad = MakeSpritePart(4, {kPositionStream, kTexCoordStream});
  const float h = kHalfTile;
  quad.streams[kPositionStream] = {-h, 0, h, h, 0, h, h, 0, -h, -h, 0, -h};
  quad.streams[kTexCoordStream] = {0, 0, 1, 0, 1, 1, 0, 1};
  const uint32_t shade = k % kGroundTileCount;
  const float* rgb = slot == kPlainPackage ? kPlainColours[shade] : kMarkedColours[shade];
  for (uint32_t v = 0; v < quad.vertex_count; ++v) {
    quad.streams[kNormalStream].insert(quad.streams[kNormalStream].end(), {0.0f, 1.0f, 0.0f});
    quad.streams[kColourStream].insert(quad.streams[kColourStream].end(), {rgb[0], rgb[1], rgb[2], 1.0f});
  }
  quad.groups.push_back(MakeSpriteGroup(1, {0, 1, 2, 0, 2, 3}));
  element.parts.push_back(quad);
  SpriteMaterialSpec material = DefaultSpriteMaterial(0);
  material.flags = kTwoSided;
  element.materials = {material};
  return element;
}

}  // namespace korvend::tools
