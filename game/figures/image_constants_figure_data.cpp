/*
 * Defines the rig data files' names as fixed-size text.
 */
#include "game/figures/image_constants_figure_data.h"

namespace korvend::figures {

using core::MakeImageText;

// File number 0 gives rig\anim00.bin. The format's 16 characters plus a terminator would not fit
// in 16 bytes.
ImageConstant<core::ImageText<32>> RigAnimFileNameFormat{"RigAnimFileNameFormat",
                                                         MakeImageText<32>("rig\\anim%02d.bin")};
ImageConstant<core::ImageText<16>> RigDescFileNameFormat{"RigDescFileNameFormat", MakeImageText<16>("rig\\desc.bin")};
ImageConstant<core::ImageText<16>> RigAnimNameFileName{"RigAnimNameFileName", MakeImageText<16>("rig\\anim.dir")};

}  // namespace korvend::figures
