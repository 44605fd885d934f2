#pragma once
// Data of the title image that the service code uses: the name a service
// carries from construction until it is started under its own, the image's
// text that the loader's failure report also names its kind with.

#include "game/data/image_constants_loader.h"

namespace korvend::core {

inline const auto& kDefaultServiceName = data::kLoaderFailureType;  // 0x82000FA4

}  // namespace korvend::core
