#pragma once
// The vertex arrays of a group: positions, normals, texture coordinates per
// stage (on the unit the stage's coordinate set and matrix choose), colours
// and the generic attributes, from the part's vertex buffer or its streams.

#include "generated/default/be.h"

#include <array>
#include <cstdint>

namespace korvend::sprites {

inline constexpr uint8_t kFreeTextureUnit = 255;

// Which coordinate set and texture matrix a unit holds while a group's
// arrays are set up or undone.
struct TextureUnitEntry {
  uint8_t set = kFreeTextureUnit;
  uint32_t matrix = 0;  // guest address of the stage's 4x4 matrix
};
using TextureUnitTable = std::array<TextureUnitEntry, 8>;

// Sets the arrays of descriptor `descriptor` (a SpriteGroupDraw).
void SetSpriteMeshArrays(uint32_t descriptor);
// Switches off what SetSpriteMeshArrays switched on.
void ResetSpriteMeshArrays(uint32_t descriptor);
// The texture unit of stage `j` (guest address `stage`) reading coordinate
// set `set`: stages of kinds 2 and 3 with equal set and matrix share one of
// units 0 and 1, and the fragment program is told which; other kinds use
// unit j.
uint32_t FindTextureUnitForSet(uint32_t stage, uint32_t j, uint32_t set, const TextureUnitTable& table);

}  // namespace korvend::sprites
