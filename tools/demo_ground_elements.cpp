#include "tools/demo_ground_elements.h"

#include <cstdio>

namespace korvend::tools {
namespace {

constexpr uint32_t kPlainPackage = 20;
constexpr uint32_t kMarkedPackage = 22;
// The unique refills' packages (1 and 47), the index refill's (29) and the
// class refill's (40).
constexpr uint32_t kRefillPackages[] = {1, 29, 40, 47};
// Half the ground pool's tile pitch, a hair short so neighbours show a seam.
constexpr float kHalfTile = 3.9f;
// The overlay patches cover most of their tile, half a unit above it: the
// tile is drawn first and writes its depth, and a patch in its plane would
// lose the depth test against it.
constexpr float kPatchHalfSide = 3.0f;
constexpr float kPatchLift = 0.5f;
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
// The overlay patches in three vivid blues, far from the ground's greens and
// greys and from the shows' pale sky.
constexpr float kPatchColours[kOverlayPatchCount][3] = {
    {0.10f, 0.25f, 0.90f}, {0.15f, 0.35f, 0.95f}, {0.05f, 0.20f, 0.80f}};
// The refill packages' tiles: earth, moss, sand and slate, each in four
// shades (tile k takes family k / 4 turned by the slot, shade k mod 4).
constexpr float kRefillColours[4][3] = {
    {0.50f, 0.38f, 0.24f}, {0.30f, 0.50f, 0.32f}, {0.78f, 0.70f, 0.48f}, {0.42f, 0.46f, 0.54f}};

void RefillColour(uint32_t slot, uint32_t k, float* rgb) {
  const float* base = kRefillColours[(k / 4u + slot) % 4u];
  const float shade = 0.85f + 0.1f * static_cast<float>(k % 4u);
  for (int c = 0; c < 3; ++c) rgb[c] = base[c] * shade;
}

// A square of half side `h` in the x-z plane at height `lift`, facing up,
// in one colour, drawn from both sides.
SpriteElementSpec FlatSquare(const char* name, float h, float lift, const float* rgb) {
  SpriteElementSpec element = MakeSpriteElement(name);
  // Centre and radius of the square's bounding sphere.
  element.rect = {0.0f, lift, 0.0f, 1.5f * h};
  SpritePartSpec quad = MakeSpritePart(4, {kPositionStream, kTexCoordStream});
  quad.streams[kPositionStream] = {-h, lift, h, h, lift, h, h, lift, -h, -h, lift, -h};
  quad.streams[kTexCoordStream] = {0, 0, 1, 0, 1, 1, 0, 1};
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

}  // namespace

bool HoldsOverlayPatches(uint32_t slot) { return slot == kMarkedPackage; }

bool HoldsGroundTiles(uint32_t slot) { return slot == kPlainPackage || slot == kMarkedPackage; }

bool IsRefillPackage(uint32_t slot) {
  for (uint32_t p : kRefillPackages) {
    if (p == slot) return true;
  }
  return false;
}

SpriteElementSpec DemoGroundElement(uint32_t slot, uint32_t k) {
  char name[16];
  std::snprintf(name, sizeof(name), "gnd%02u_%02u", slot, k);
  const uint32_t shade = k % kGroundTileCount;
  float rgb[3];
  const float* from = slot == kPlainPackage ? kPlainColours[shade] : kMarkedColours[shade];
  if (IsRefillPackage(slot)) {
    RefillColour(slot, k, rgb);
  } else {
    for (int c = 0; c < 3; ++c) rgb[c] = from[c];
  }
  return FlatSquare(name, kHalfTile, 0.0f, rgb);
}

SpriteElementSpec DemoOverlayPatch(uint32_t k) {
  char name[16];
  std::snprintf(name, sizeof(name), "ovl%02u_%02u", kMarkedPackage, k);
  return FlatSquare(name, kPatchHalfSide, kPatchLift, kPatchColours[k % kOverlayPatchCount]);
}

}  // namespace korvend::tools
