#pragma once
// The flares' title data: fading, placement and size constants and the
// position of each of the 19 sprites along the line through the centre.

#include "game/camera/effects/flare_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::camera {

extern ImageConstant<be_f32> FlareVisibilityRate;
extern ImageConstant<be_f32> FlareScreenMargin;
extern ImageConstant<be_f32> FlareMaxAngle;
extern ImageConstant<be_f32> FlareAngleFalloff;
extern ImageConstant<be_f32> ReverseUnit;
extern ImageConstant<be_f32> FlareDepth;
extern ImageConstant<be_f32> FlareSizeScale;
extern ImageConstant<be_f32> FlareSizeFactor;
extern ImageConstant<be_f32> FlareSourceTailDefault;
// Entry k is sprite k + 1's position in units of the line step.
extern ImageConstant<std::array<be_f32, kFlareSpriteCount>> FlareSpriteOffset;
// Sprite package 21's elements: 1..13, then 32..37.
extern ImageConstant<std::array<be_u32, kFlareSpriteCount>> FlareSpriteIds;

}  // namespace korvend::camera
