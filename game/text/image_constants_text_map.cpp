/*
 * Ties the character map's file name to its fixed address in the title image.
 */
#include "game/text/image_constants_text_map.h"

namespace korvend::text {

ImageConstant<core::ImageText<32>> kTextMapFileName{"kTextMapFileName", PinnedAt{0x82025174},
                                                   core::MakeImageText<32>("font\\charmap.bin")};

}  // namespace korvend::text
