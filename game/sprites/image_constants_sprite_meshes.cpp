/*
 * Defines the lookup tables, scales and message formats of the mesh drawers at fixed image
 * addresses, with two readers for the blend tables. The readers go through guest memory, not the
 * host arrays, because their indices may run past a table into the words placed after it.
 */
#include "game/sprites/image_constants_sprite_meshes.h"

#include "generated/default/guest_pointer.h"

namespace korvend::sprites {
namespace {

using core::MakeImageText;

// The values are GL's own; 2, GL_LINE_LOOP, has no entry.
constexpr uint32_t kGlPoints = 0, kGlLines = 1, kGlLineStrip = 3, kGlTriangles = 4, kGlTriangleStrip = 5,
                   kGlTriangleFan = 6;

}  // namespace

// The index is the file's kind, not the GL value: kind 0 gives 4 (triangles), kind 5 gives 0
// (points).
ImageConstant<std::array<be_u32, kSpritePrimitiveModeCount>> kSpritePrimitiveModes{
    "kSpritePrimitiveModes", PinnedAt{0x8201F9E8},
    {be_u32{kGlTriangles}, be_u32{kGlTriangleStrip}, be_u32{kGlTriangleFan}, be_u32{kGlLines}, be_u32{kGlLineStrip},
     be_u32{kGlPoints}}};
// GL_UNSIGNED_SHORT and GL_UNSIGNED_INT follow the zero.
ImageConstant<std::array<be_u32, kSpriteIndexTypeCount>> kSpriteIndexTypes{
    "kSpriteIndexTypes", PinnedAt{0x8201F9DC}, {be_u32{0}, be_u32{0x1403}, be_u32{0x1405}}};
// Floats 0..3 select unit 0, floats 4..7 select unit 1.
ImageConstant<std::array<be_f32, 8>> kSpriteStageSelectVectors{
    "kSpriteStageSelectVectors", PinnedAt{0x8201F910},
    {be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}}};
// Starts where the 11 blend factors end: 0x8201F96C + 44 = 0x8201F998.
ImageConstant<std::array<be_u32, 4>> kSpriteStageOptionNumbers{"kSpriteStageOptionNumbers", PinnedAt{0x8201F998},
                                                               {be_u32{6}, be_u32{7}, be_u32{8}, be_u32{9}}};
// GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX, then additive again.
ImageConstant<std::array<be_u32, 7>> kSpriteBlendEquations{
    "kSpriteBlendEquations", PinnedAt{0x8201F950},
    {be_u32{0x8006}, be_u32{0x800A}, be_u32{0x800B}, be_u32{0x8007}, be_u32{0x8008}, be_u32{0x8006},
     be_u32{0x8006}}};
// GL_ZERO, GL_ONE, then GL_SRC_COLOR .. GL_SRC_ALPHA_SATURATE in enumerant order.
ImageConstant<std::array<be_u32, 11>> kSpriteBlendFactors{
    "kSpriteBlendFactors", PinnedAt{0x8201F96C},
    {be_u32{0}, be_u32{1}, be_u32{0x300}, be_u32{0x301}, be_u32{0x302}, be_u32{0x303}, be_u32{0x304}, be_u32{0x305},
     be_u32{0x306}, be_u32{0x307}, be_u32{0x308}}};
// One step is 1/32.
ImageConstant<be_f32> kSpriteLodBiasStep{"kSpriteLodBiasStep", PinnedAt{0x82009514}, be_f32{0.03125f}};
ImageConstant<be_f32> kSpriteColourScale{"kSpriteColourScale", PinnedAt{0x820030B8}, be_f32{1.0f / 255.0f}};
ImageConstant<be_f32> kSpriteGridLineWidth{"kSpriteGridLineWidth", PinnedAt{0x820030C4}, be_f32{1.0f}};
ImageConstant<be_f32> kSpriteGridTwo{"kSpriteGridTwo", PinnedAt{0x82000F34}, be_f32{2.0f}};

// Takes the unit, then the stage. Its first word is also blend factor entry 15.
ImageConstant<core::ImageText<52>> kSpriteUnitFallbackFormat{
    "kSpriteUnitFallbackFormat", PinnedAt{0x8201F9A8}, MakeImageText<52>("texture unit %d taken: stage %d on 0\n")};
ImageConstant<core::ImageText<52>> kSpriteNoElementToDrawFormat{
    "kSpriteNoElementToDrawFormat", PinnedAt{0x8201F894}, MakeImageText<52>("no sprite element to draw: %08X\n")};
ImageConstant<core::ImageText<52>> kSpriteNoElementToCompileFormat{
    "kSpriteNoElementToCompileFormat", PinnedAt{0x8201F8DC},
    MakeImageText<52>("no sprite element to compile: %08X\n")};

// The mask limits i to 0..7; 7 reads the first blend factor, 0.
uint32_t SpriteBlendEquationEntry(uint32_t i) { return GuestRecord<be_u32>(kSpriteBlendEquations.address())[i & 7]; }
// The mask limits i to 0..15; 11 reads stage option 6, and 15 reads the first four characters of
// the unit message.
uint32_t SpriteBlendFactorEntry(uint32_t i) { return GuestRecord<be_u32>(kSpriteBlendFactors.address())[i & 15]; }

}  // namespace korvend::sprites
