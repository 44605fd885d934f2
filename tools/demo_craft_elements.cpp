#include "tools/demo_craft_elements.h"

#include "tools/demo_box_parts.h"

#include <string>

namespace korvend::tools {
namespace {

// Material flag: both sides drawn, so a box shows from any side whatever
// winding the renderer culls.
constexpr uint32_t kTwoSided = 0x8;
// Group flag: the group is drawn into the shadow slots' depth (the caster
// passes draw only groups flagged so).
constexpr uint32_t kShadowCasterGroup = 0x2;

using Vec3 = BoxVec;
using Rgb = BoxVec;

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

}  // namespace

std::vector<SpriteElementSpec> DemoCraftElements() {
  std::vector<SpriteElementSpec> elements;
  for (uint32_t v = 0; v < kCraftVariants; ++v) {
    for (const PartShape& shape : kParts) {
      SpriteElementSpec element = MakeSpriteElement("craft" + std::to_string(v) + "_" + shape.name);
      // The fuselage stands for the whole craft in the type's rectangle,
      // whose fourth value is the body's radius.
      element.rect = {-1.0f, -1.0f, 1.0f, 1.0f};
      element.parts.push_back(ShadedBox(shape.centre, shape.half, shape.tinted ? kVariantColours[v] : kGlass, kFadePerUnit));
      for (SpriteGroupSpec& group : element.parts.back().groups) group.flags = kShadowCasterGroup;
      SpriteMaterialSpec material = DefaultSpriteMaterial(0);
      material.flags = kTwoSided;
      element.materials.push_back(material);
      elements.push_back(std::move(element));
    }
  }
  return elements;
}

}  // namespace korvend::tools
