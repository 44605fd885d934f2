#pragma once
// Data of the title image that the texture-stage sets read.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::render {

// A stage's zoom factor when nothing zooms, and the fraction of the span that
// stays fixed while zooming (the centre).
extern ImageConstant<be_f32> kStageDefaultScale;
extern ImageConstant<be_f32> kStageDefaultAnchor;

}  // namespace korvend::render
