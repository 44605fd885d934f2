/*
 * Defines the visibility test's radius scale and one message format.
 */
#include "game/sprites/image_constants_sprite_requests.h"

namespace korvend::sprites {

using core::MakeImageText;

ImageConstant<be_f32> kSpriteRadiusScaleK1{"kSpriteRadiusScaleK1", be_f32{1.0f}};
// Identity rows sum to (1, 1, 1), length sqrt(3); 1 / sqrt(3) brings that back to 1.
ImageConstant<be_f32> kSpriteRadiusScaleK2{"kSpriteRadiusScaleK2", be_f32{3.0f}};

ImageConstant<core::ImageText<32>> kSpriteNoElementFormat{"kSpriteNoElementFormat", PinnedAt{0x8201F868},
                                                          MakeImageText<32>("no sprite element: %08X\n")};

}  // namespace korvend::sprites
