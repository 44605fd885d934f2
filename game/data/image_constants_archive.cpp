/*
 * Places the ZLIB_VERSION of the zlib headers compiled against at a fixed title-image address.
 */
#include "game/data/image_constants_archive.h"

#include <zlib.h>

namespace korvend::data {

ImageConstant<core::ImageText<16>> kZlibVersionString{"kZlibVersionString", PinnedAt{0x82002620},
                                                      core::MakeImageText<16>(ZLIB_VERSION)};

}  // namespace korvend::data
