/*
 * Defines the two alpha cut-offs of the blended sub-passes and a shader record name, each at its
 * fixed image address.
 */
#include "game/sprites/image_constants_sprite_draw.h"

namespace korvend::sprites {

using core::MakeImageText;

// The game also calls them SpriteFloatC and SpriteFloatD.
ImageConstant<be_f32> kSpriteBlendedDepthThreshold{"kSpriteBlendedDepthThreshold", PinnedAt{0x8201F7B4},
                                                   be_f32{1.0f / 255.0f}};
// In byte alpha, 3/255 (0.0118) is dropped and 4/255 (0.0157) just passes.
ImageConstant<be_f32> kSpriteBlendedThreshold{"kSpriteBlendedThreshold", PinnedAt{0x8201F7B8}, be_f32{1.0f / 64.0f}};

// 14 characters and the terminator fit the 16 bytes.
ImageConstant<core::ImageText<16>> kSpriteProgramRecordName{"kSpriteProgramRecordName", PinnedAt{0x82013D6C},
                                                            MakeImageText<16>("sprite_element")};

}  // namespace korvend::sprites
