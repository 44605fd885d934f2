#pragma once
// Title-image data of the group and shape drawers: the primitive-mode and
// index-type tables the model file's groups index, the texture-unit
// selection vectors, the shader options of texture stages 0..3, the blend
// tables, the level-of-detail and colour scales, the grid's constants and
// the diagnostics (the debug print they go to is silent).

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::sprites {

inline constexpr uint32_t kSpritePrimitiveModeCount = 6;
inline constexpr uint32_t kSpriteIndexTypeCount = 3;

// GL primitive mode per group primitive kind.
extern ImageConstant<std::array<be_u32, kSpritePrimitiveModeCount>> kSpritePrimitiveModes;
// GL index type per group index type: 0 (no index data), 16-bit, 32-bit.
extern ImageConstant<std::array<be_u32, kSpriteIndexTypeCount>> kSpriteIndexTypes;
// Two four-float vectors: which of units 0 and 1 a fragment program reads.
extern ImageConstant<std::array<be_f32, 8>> kSpriteStageSelectVectors;
// The shader option chosen by each of texture stages 0..3.
extern ImageConstant<std::array<be_u32, 4>> kSpriteStageOptionNumbers;
// Blend equations by a material's bits 13..15. The eighth word is the first
// blend factor: the two tables overlap in the image.
extern ImageConstant<std::array<be_u32, 7>> kSpriteBlendEquations;
// Blend factors by a four-bit index; indices 11..15 read the words that
// follow in the image (the stage option numbers, then the diagnostic).
extern ImageConstant<std::array<be_u32, 11>> kSpriteBlendFactors;
extern ImageConstant<be_f32> kSpriteLodBiasStep;
extern ImageConstant<be_f32> kSpriteColourScale;  // a colour byte to 0..1
// The grid's line width; the same image word serves the name wheel's top speed.
extern ImageConstant<be_f32> kSpriteGridLineWidth;
// The grid steps over twice its half count; also its centre lines' width.
extern ImageConstant<be_f32> kSpriteGridTwo;

extern ImageConstant<core::ImageText<52>> kSpriteUnitFallbackFormat;
extern ImageConstant<core::ImageText<52>> kSpriteNoElementToDrawFormat;
extern ImageConstant<core::ImageText<52>> kSpriteNoElementToCompileFormat;

// Entry i of the image's blend tables, read as the image lays them out.
uint32_t SpriteBlendEquationEntry(uint32_t i);
uint32_t SpriteBlendFactorEntry(uint32_t i);

}  // namespace korvend::sprites
