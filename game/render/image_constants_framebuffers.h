#pragma once
// Data of the title image that the frame-buffer calls use.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::render {

// Zero of the frame-buffer calls: pixel register 40 of an untiled record, the
// depth closing a tiled pass and the clear depth of an untiled resolve.
extern ImageConstant<be_f32> kFramebufferZero;

}  // namespace korvend::render
