#pragma once
// Constants of the title image that task 53's prompt and count panel read,
// named by role. The label lift, the second number gap, the centring half
// and the zero are shared with the text, game-state and maths areas.

#include "game/core/image_text.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::flow {

// The prompt's image by the option query's result (0 or 2); entry 1 is
// never asked for.
extern ImageConstant<std::array<be_u32, 3>> PromptImageTable;
// The layer word (+156) of every prompt and panel item.
extern ImageConstant<be_f32> kPromptItemLayer;
// Prompt heights in modes 3, 4, 5 and 13 and in mode 7; the panel's height.
extern ImageConstant<be_f32> kPromptHeight;
extern ImageConstant<be_f32> kPlayPromptHeight;
extern ImageConstant<be_f32> kCountPanelHeight;
// Between the label and the first number.
extern ImageConstant<be_f32> kCountPanelFirstGap;
// Images of the digits '0'..'9'.
extern ImageConstant<std::array<be_u32, 10>> CountDigitImageTable;
// Also the format of other counters' numbers.
extern ImageConstant<core::ImageText<4>> kCountNumberFormat;
// A unit fraction to an 8-bit alpha; also read by other fades.
extern ImageConstant<be_f32> kAlphaScale;
// Radians per pulse step: pi / 180, so 4 steps a frame take |sin| through a
// whole pulse every 45 frames; the same image word turns the scene's degrees
// into radians.
inline ImageConstant<be_f32>& kPulseRate = scene::kAngleScale;

}  // namespace korvend::flow
