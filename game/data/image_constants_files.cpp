/*
 * Places the file layer's separator texts and cache parameters at their fixed title-image
 * addresses.
 */
#include "game/data/image_constants_files.h"

namespace korvend::data {

ImageConstant<core::ImageText<4>> kAltPathSeparator{"kAltPathSeparator", PinnedAt{0x820018C4},
                                                    core::MakeImageText<4>("/")};

// Three characters and the literal's terminating zero come to four bytes, exactly the size given
// here.
ImageConstant<core::ImageText<4>> kPathSeparatorSet{"kPathSeparatorSet", PinnedAt{0x82002618},
                                                   core::MakeImageText<4>("\\/:")};

// All words 0: the platform's defaults.
ImageConstant<FileCacheParamsRecord> kFileCacheParams{"FileCacheParams", PinnedAt{0x820018CC}, FileCacheParamsRecord{}};

}  // namespace korvend::data
