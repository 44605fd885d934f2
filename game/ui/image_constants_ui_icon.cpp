/*
 * Defines the image constants that name the looping icon's scene node and set its layer, 2.0.
 */
#include "game/ui/image_constants_ui_icon.h"

namespace korvend::ui {

ImageConstant<core::ImageText<12>> kUiIconNode{"kUiIconNode", PinnedAt{0x82001344},
                                               core::MakeImageText<12>("load_icon")};
ImageConstant<be_f32> kUiIconLayer{"kUiIconLayer", PinnedAt{0x82001350}, be_f32{2.0f}};

}  // namespace korvend::ui
