/*
 * Places the owner tag for load-request paths at its fixed title-image address.
 */
#include "game/data/image_constants.h"

namespace korvend::data {

ImageConstant<core::ImageText<8>> kLoadPathOwnerTag{"kLoadPathOwnerTag", PinnedAt{0x82001EC8},
                                                    core::MakeImageText<8>("LdPath")};

}  // namespace korvend::data
