#include "game/settings/image_constants_save.h"

namespace korvend::settings {

ImageConstant<SaveBlock2> kSaveBlock2Default{"SaveBlock2Default", PinnedAt{0x82000808}, SaveBlock2{}};

}  // namespace korvend::settings
