#pragma once
// Data of the title image that the application object and its framework use:
// the two class tables, the start-up clear colour and the image launched when
// the title ends.

#include "game/core/app_framework.h"
#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

namespace korvend::core {

extern GuestClassTable<kAppSlotCount> kAppFrameworkClass;
extern GuestClassTable<kAppSlotCount> kGameAppClass;

// The start-up clear colour: one shade for red, green and blue, and an alpha.
extern ImageConstant<be_f32> kStartupClearShade;
extern ImageConstant<be_f32> kStartupClearAlpha;

// The image that XLaunchNewImage starts in the title's place at shutdown.
extern ImageConstant<ImageText<32>> kLaunchImagePath;

}  // namespace korvend::core
