/*
 * Builds a box as 24 vertices and 36 indices, face by face from kFaces. Faces do not share
 * corners, because each has its own normal and shade. The streams grow in step, and the position
 * stream's length gives the first index of the next face.
 */
#include "tools/demo_box_parts.h"

#include <cmath>
#include <iterator>

namespace korvend::tools {
namespace {

// The six faces: outward normal and two edge directions (u x v = normal),
// with the shade baked into the face.
struct Face {
  BoxVec normal;
  BoxVec u;
  BoxVec v;
  float shade;
};
constexpr Face kFaces[] = {
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f},    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0.45f},
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.75f},   {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.75f},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.6f},    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 0.85f},
};

}  // namespace

SpritePartSpec ShadedBox(const BoxVec& centre, const BoxVec& half, const BoxVec& colour, float fade_per_unit) {
  SpritePartSpec part;
  part.vertex_count = 4 * static_cast<uint32_t>(std::size(kFaces));
  std::vector<uint32_t> indices;
  constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const Face& face : kFaces) {
    const uint32_t first = static_cast<uint32_t>(part.streams[kBoxPositionStream].size() / 3);
    for (const auto& [a, b] : kCorners) {
      BoxVec at{};
      for (int k = 0; k < 3; ++k) {
        // Normal, u and v lie on three different axes, so each coordinate gets exactly one term of
        // plus or minus 1 and the point is a corner of the box.
        at[k] = centre[k] + half[k] * (face.normal[k] + a * face.u[k] + b * face.v[k]);
        part.streams[kBoxPositionStream].push_back(at[k]);
        part.streams[kBoxNormalStream].push_back(face.normal[k]);
      }
      part.streams[kBoxCoordinateStream].push_back(0.5f + 0.5f * a);
      part.streams[kBoxCoordinateStream].push_back(0.5f + 0.5f * b);
      // Measured from the part's origin, not the box's centre: at 0.2 per unit, x = 1 and z = 0.5
      // on the +x face give 0.75 * 0.7 = 0.525. The rate times the distance must stay below 1, or
      // colours turn negative.
      const float fade = face.shade * (1.0f - fade_per_unit * (std::fabs(at[0]) + std::fabs(at[2])));
      for (float c : colour) part.streams[kBoxColourStream].push_back(c * fade);
      part.streams[kBoxColourStream].push_back(1.0f);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
  }
  part.groups.push_back(MakeSpriteGroup(1, std::move(indices)));
  return part;
}

}  // namespace korvend::tools
