#include "game/settings/image_constants_settings.h"

namespace korvend::settings {

// Levels run 0..15 in the options screen; the mixer takes 0..1.
ImageConstant<be_f32> kSoundLevelScale{"kSoundLevelScale", PinnedAt{0x82000F80}, be_f32{1.0f / 15.0f}};
ImageConstant<be_f32> kOptionFloatC{"kOptionFloatC", PinnedAt{0x82001778}, be_f32{2.0f}};

}  // namespace korvend::settings
