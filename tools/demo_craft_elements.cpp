#include "tools/demo_craft_elements.h"

#include <array>
#include <cmath>
#include <string>

namespace korvend::tools {
namespace {

// Stream kinds of a craft vertex: position, normal, texture coordinates of
// set 0, colour.
constexpr uint32_t kPosition = 0;
constexpr uint32_t kNormal = 1;
constexpr uint32_t kCoordinates = 4;
constexpr uint32_t kColour = 8;
// Material flag: both sides drawn, so a box shows from any side whatever
// winding the renderer culls.
constexpr uint32_t kTwoSided = 0x8;

using Vec3 = std::array<float, 3>;
using Rgb = std::array<float, 3>;

struct PartShape {
  const char* name;
  Vec3 centre;  // of the box, about the part's pivot
  Vec3 half;    // half extents
  bool tinted;  // in the variant's colour, else the canopy's glass
};

// The craft points along -z (its nose) with y up, about two units long.
constexpr PartShape kParts[kCraftParts] = {
    {"fuselage", {0.0f, 0.0f, 0.0f}, {0.22f, 0.18f, 1.0f}, true},
    {"wing_left", {-0.55f, 0.0f, 0.1f}, {0.55f, 0.04f, 0.35f}, true},
    {"wing_right", {0.55f, 0.0f, 0.1f}, {0.55f, 0.04f, 0.35f}, true},
    {"fin", {0.0f, 0.28f, 0.1f}, {0.04f, 0.28f, 0.18f}, true},
    {"canopy", {0.0f, 0.08f, 0.0f}, {0.13f, 0.08f, 0.3f}, false},
};

constexpr Rgb kVariantColours[kCraftVariants] = {
    {0.85f, 0.2f, 0.15f},   // red
    {0.15f, 0.35f, 0.9f},   // blue
    {0.2f, 0.75f, 0.25f},   // green
    {0.95f, 0.8f, 0.1f},    // yellow
};
constexpr Rgb kGlass = {0.55f, 0.85f, 0.95f};

// Colours darken away from each part's pivot (towards the wing tips, the
// nose and the tail) by this much per unit.
constexpr float kFadePerUnit = 0.2f;

// The six faces: outward normal and two edge directions (u x v = normal),
// with the shade baked into the face so the box reads without lighting.
struct Face {
  Vec3 normal;
  Vec3 u;
  Vec3 v;
  float shade;
};
constexpr Face kFaces[] = {
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f},    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0.45f},
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.75f},   {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.75f},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.6f},    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 0.85f},
};

SpritePartSpec Box(const PartShape& shape, const Rgb& colour) {
  SpritePartSpec part;
  part.vertex_count = 4 * static_cast<uint32_t>(std::size(kFaces));
  std::vector<uint32_t> indices;
  constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const Face& face : kFaces) {
    const uint32_t first = static_cast<uint32_t>(part.streams[kPosition].size() / 3);
    for (const auto& [a, b] : kCorners) {
      Vec3 at{};
      for (int k = 0; k < 3; ++k) {
        at[k] = shape.centre[k] + shape.half[k] * (face.normal[k] + a * face.u[k] + b * face.v[k]);
        part.streams[kPosition].push_back(at[k]);
        part.streams[kNormal].push_back(face.normal[k]);
      }
      part.streams[kCoordinates].push_back(0.5f + 0.5f * a);
      part.streams[kCoordinates].push_back(0.5f + 0.5f * b);
      const float fade = face.shade * (1.0f - kFadePerUnit * (std::fabs(at[0]) + std::fabs(at[2])));
      for (float c : colour) part.streams[kColour].push_back(c * fade);
      part.streams[kColour].push_back(1.0f);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
  }
  part.groups.push_back(MakeSpriteGroup(1, std::move(indices)));
  return part;
}

}  // namespace

std::vector<SpriteElementSpec> DemoCraftElements() {
  std::vector<SpriteElementSpec> elements;
  for (uint32_t v = 0; v < kCraftVariants; ++v) {
    for (const PartShape& shape : kParts) {
      SpriteElementSpec element = MakeSpriteElement("craft" + std::to_string(v) + "_" + shape.name);
      // The fuselage stands for the whole craft in the type's rectangle,
      // whose fourth value is the body's radius.
      element.rect = {-1.0f, -1.0f, 1.0f, 1.0f};
      element.parts.push_back(Box(shape, shape.tinted ? kVariantColours[v] : kGlass));
      SpriteMaterialSpec material = DefaultSpriteMaterial(0);
      material.flags = kTwoSided;
      element.materials.push_back(material);
      elements.push_back(std::move(element));
    }
  }
  return elements;
}

}  // namespace korvend::tools
