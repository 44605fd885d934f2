#pragma once
// Data of the title image that the service code uses: the name a service
// carries from construction until it is started under its own.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "generated/default/guest_global.h"

namespace korvend::core {

extern ImageConstant<ImageText<kServiceNameCapacity>> kDefaultServiceName;

}  // namespace korvend::core
