#pragma once
// The model-draw state of the sprite package header: the counters of what
// the group drawers drew and the open batch of mesh draws.

#include <cstdint>

namespace korvend::sprites {

enum ModelDrawCounter : uint32_t {
  kModelDrawGroups = 4,
  kModelDrawIndices = 5,
  kModelDrawTriangles = 6,
};

void ResetModelDrawCounters();
// Copies the seven counters to `destination` unless it is 0; answers the
// counters' address.
uint32_t GetModelDrawCounters(uint32_t destination);
void AddModelDrawCounter(ModelDrawCounter counter, uint32_t amount);

// Enables the vertex and normal arrays and opens the batch: a material stays
// bound across the meshes drawn until EndSpriteMeshes.
void BeginSpriteMeshes();
// Unbinds the bound material, closes the batch and resets culling, shader
// options and programs and the two arrays.
void EndSpriteMeshes();

}  // namespace korvend::sprites
