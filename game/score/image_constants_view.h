#pragma once
// Title-image data of the view settings: the size of each display mode and
// the scale factors InitViewSettings applies.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "game/score/view_settings.h"

#include <array>

namespace korvend::score {

struct DisplayModeSize {
  be_i32 width;
  be_i32 height;
};
KORVEND_RECORD_SIZE(DisplayModeSize, 8);

extern ImageConstant<std::array<DisplayModeSize, kDisplayModeCount>> DisplayModeTable;
// The reciprocals of the reference size (entry 1).
extern ImageConstant<be_f32> kInitialWidthScale;
extern ImageConstant<be_f32> kInitialHeightScale;

}  // namespace korvend::score
