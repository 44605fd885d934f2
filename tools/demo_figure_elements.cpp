/*
 * Builds the element list as the ground disc followed by one element for each row of the box
 * table. Both kinds start as a shell from the same helper, which sets the name, the bounding
 * centre and radius and one two-sided material, and the caller then adds a single part of
 * geometry. The table's order therefore fixes the element numbers.
 */
#include "tools/demo_figure_elements.h"

#include "tools/demo_box_parts.h"

#include <cmath>
#include <string>

namespace korvend::tools {
namespace {

// Material flag: both sides drawn.
constexpr uint32_t kTwoSided = 0x8;

struct BoxPart {
  const char* name;
  BoxVec centre;
  // Distances from the centre to the faces, so the pelvis spans y 0.92 to 1.08, where the torso
  // begins (1.46 - 0.38).
  BoxVec half;
  BoxVec colour;
};

constexpr BoxVec kSkin = {0.95f, 0.75f, 0.6f};
constexpr BoxVec kShirt = {0.2f, 0.5f, 0.85f};
constexpr BoxVec kTrousers = {0.3f, 0.3f, 0.4f};
// Row i becomes element i + 1, since the ground takes 0. A missing row would still compile but
// leave a null name, which cannot become a std::string.
constexpr BoxPart kBoxes[kFigureElementCount - 1] = {
    {"pelvis", {0.0f, 1.0f, 0.0f}, {0.17f, 0.08f, 0.09f}, kTrousers},
    {"torso", {0.0f, 1.46f, 0.0f}, {0.16f, 0.38f, 0.09f}, kShirt},
    {"head", {0.0f, 2.04f, 0.0f}, {0.12f, 0.14f, 0.12f}, kSkin},
    {"arm_left", {-0.29f, 1.8f, 0.0f}, {0.13f, 0.05f, 0.05f}, kShirt},
    {"arm_right", {0.29f, 1.8f, 0.0f}, {0.13f, 0.05f, 0.05f}, kShirt},
    {"hand_left", {-0.46f, 1.8f, 0.0f}, {0.05f, 0.05f, 0.05f}, kSkin},
    {"hand_right", {0.46f, 1.8f, 0.0f}, {0.05f, 0.05f, 0.05f}, kSkin},
    {"leg_left", {-0.1f, 0.5f, 0.0f}, {0.06f, 0.46f, 0.06f}, kTrousers},
    {"leg_right", {0.1f, 0.5f, 0.0f}, {0.06f, 0.46f, 0.06f}, kTrousers},
    {"cap", {0.0f, 2.2f, 0.02f}, {0.14f, 0.04f, 0.16f}, {0.85f, 0.15f, 0.1f}},
    {"crown", {0.0f, 2.23f, 0.0f}, {0.1f, 0.06f, 0.1f}, {0.95f, 0.8f, 0.15f}},
    {"plume", {0.0f, 2.4f, 0.0f}, {0.02f, 0.11f, 0.02f}, {0.95f, 0.95f, 0.95f}},
    {"staff", {0.46f, 1.9f, 0.0f}, {0.02f, 0.3f, 0.02f}, {0.5f, 0.32f, 0.15f}},
    {"lamp", {-0.46f, 1.68f, 0.0f}, {0.05f, 0.07f, 0.05f}, {1.0f, 0.9f, 0.3f}},
};

constexpr float kGroundRadius = 0.45f;
constexpr uint32_t kGroundRim = 12;
constexpr BoxVec kGroundColour = {0.12f, 0.12f, 0.15f};

SpriteElementSpec Named(const std::string& part, const BoxVec& centre, float radius) {
  SpriteElementSpec element = MakeSpriteElement("fig_" + part);
  element.rect = {centre[0], centre[1], centre[2], radius};
  SpriteMaterialSpec material = DefaultSpriteMaterial(0);
  material.flags = kTwoSided;
  element.materials.push_back(material);
  return element;
}

// A disc in the x-z plane about the origin: a centre and a rim fan.
SpriteElementSpec GroundDisc() {
  SpriteElementSpec element = Named("ground", {0.0f, 0.0f, 0.0f}, kGroundRadius);
  SpritePartSpec part;
  // The centre plus 12 rim corners; the loop appends one entry per vertex to each stream, so its
  // bound must match this count.
  part.vertex_count = kGroundRim + 1;
  std::vector<uint32_t> indices;
  for (uint32_t v = 0; v <= kGroundRim; ++v) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(v) / static_cast<float>(kGroundRim);
    const float r = v == 0 ? 0.0f : kGroundRadius;
    const float x = v == 0 ? 0.0f : r * std::cos(a), z = v == 0 ? 0.0f : r * std::sin(a);
    part.streams[kBoxPositionStream].insert(part.streams[kBoxPositionStream].end(), {x, 0.0f, z});
    part.streams[kBoxNormalStream].insert(part.streams[kBoxNormalStream].end(), {0.0f, 1.0f, 0.0f});
    // With a radius of 0.45 the coordinates stay within 0.05 to 0.95; a radius above 0.5 would
    // leave the unit square.
    part.streams[kBoxCoordinateStream].insert(part.streams[kBoxCoordinateStream].end(), {0.5f + x, 0.5f + z});
    part.streams[kBoxColourStream].insert(part.streams[kBoxColourStream].end(),
                                 {kGroundColour[0], kGroundColour[1], kGroundColour[2], 1.0f});
    // The modulo closes the fan: v = 1 gives (0, 1, 2) and v = 12 gives (0, 12, 1).
    if (v > 0) indices.insert(indices.end(), {0u, v, v % kGroundRim + 1});
  }
  part.groups.push_back(MakeSpriteGroup(1, std::move(indices)));
  element.parts.push_back(std::move(part));
  return element;
}

}  // namespace

std::vector<SpriteElementSpec> DemoFigureElements() {
  std::vector<SpriteElementSpec> elements = {GroundDisc()};
  for (const BoxPart& box : kBoxes) {
    // Half the box's diagonal, the smallest sphere about its centre that reaches the corners:
    // about 0.42 for the torso.
    const float radius = std::sqrt(box.half[0] * box.half[0] + box.half[1] * box.half[1] + box.half[2] * box.half[2]);
    SpriteElementSpec element = Named(box.name, box.centre, radius);
    element.parts.push_back(ShadedBox(box.centre, box.half, box.colour, 0.0f));
    elements.push_back(std::move(element));
  }
  return elements;
}

}  // namespace korvend::tools
