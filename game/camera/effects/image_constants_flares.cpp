/*
 * Holds the flares' tuning values and two parallel tables with one entry for each sprite. Entry k
 * of the offsets places the sprite named by entry k of the ids, so both have to be reordered
 * together.
 */
#include "game/camera/effects/image_constants_flares.h"

namespace korvend::camera {
namespace {

// The package goes in the upper 16 bits and the element in the lower: Sprite(1) is 0x150001. An
// element above 0xFFFF would alter the package.
constexpr be_u32 Sprite(uint32_t element) { return be_u32{21u << 16 | element}; }

}  // namespace

ImageConstant<be_f32> FlareVisibilityRate{"FlareVisibilityRate", be_f32{0.25f}};
ImageConstant<be_f32> FlareScreenMargin{"FlareScreenMargin", be_f32{64.0f}};
ImageConstant<be_f32> FlareMaxAngle{"FlareMaxAngle", be_f32{1.0f}};
ImageConstant<be_f32> FlareAngleFalloff{"FlareAngleFalloff", be_f32{1.0f}};
ImageConstant<be_f32> ReverseUnit{"ReverseUnit", be_f32{-1.0f}};
ImageConstant<be_f32> FlareDepth{"FlareDepth", be_f32{-10.0f}};
ImageConstant<be_f32> FlareSizeScale{"FlareSizeScale", be_f32{640.0f}};
ImageConstant<be_f32> FlareSizeFactor{"FlareSizeFactor", be_f32{1.0f}};
ImageConstant<be_f32> FlareSourceTailDefault{"FlareSourceTailDefault", be_f32{1.0f}};

// From the source (0) through the centre (1) to its mirror image (2).
ImageConstant<std::array<be_f32, kFlareSpriteCount>> FlareSpriteOffset{
    "FlareSpriteOffset",
    {be_f32{0.0f}, be_f32{0.1f}, be_f32{0.2f}, be_f32{0.3f}, be_f32{0.45f}, be_f32{0.55f}, be_f32{0.7f},
     be_f32{0.8f}, be_f32{0.9f}, be_f32{1.0f}, be_f32{1.1f}, be_f32{1.2f}, be_f32{1.3f}, be_f32{1.4f},
     be_f32{1.5f}, be_f32{1.6f}, be_f32{1.75f}, be_f32{1.9f}, be_f32{2.0f}}};

// The elements jump from 13 to 32 after entry 12, so entry 13, at offset 1.4, is Sprite(32).
ImageConstant<std::array<be_u32, kFlareSpriteCount>> FlareSpriteIds{
    "FlareSpriteIds",
    {Sprite(1), Sprite(2), Sprite(3), Sprite(4), Sprite(5), Sprite(6), Sprite(7), Sprite(8), Sprite(9), Sprite(10),
     Sprite(11), Sprite(12), Sprite(13), Sprite(32), Sprite(33), Sprite(34), Sprite(35), Sprite(36), Sprite(37)}};

}  // namespace korvend::camera
