#pragma once
// A group's material: its texture stages with their sampler settings, its
// blending and culling, the shader options and record it draws with, and
// its front material colours; and the undoing of the texture and blend part.

#include <cstdint>

namespace korvend::sprites {

// Binds the material of descriptor `descriptor` (a SpriteGroupDraw).
void BindSpriteMaterial(uint32_t descriptor);
// Unbinds the textures of `material` and puts back source-alpha blending
// when it blended.
void ResetSpriteMaterialLayers(uint32_t material);
// Sets the shader options the descriptor's part, group and material call for.
void SetSpriteMeshShaderOptions(uint32_t descriptor);

}  // namespace korvend::sprites
