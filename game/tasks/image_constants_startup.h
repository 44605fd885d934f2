#pragma once
// Data of the title image that the start-up load task uses, named by role.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::tasks {

// Seconds the finished scene stays up, and the window before its end in
// which START cuts the hold short.
extern ImageConstant<be_f32> kStartupHoldTime;
extern ImageConstant<be_f32> kStartupSkipWindow;
// Scene times of the music cue: region class 0, and every other class.
extern ImageConstant<be_f32> kStartupCueTime;
extern ImageConstant<be_f32> kStartupCueTimeOtherRegions;
// The scene object's creation parameter (its layer).
extern ImageConstant<be_f32> kStartupSceneLayer;
extern ImageConstant<core::ImageText<16>> kStartupSceneNode;
// First animation name (region class 1 takes the alternative) and the
// second, fixed one.
extern ImageConstant<core::ImageText<16>> kStartupAnimationFirst;
extern ImageConstant<core::ImageText<16>> kStartupAnimationFirstAlt;
extern ImageConstant<core::ImageText<16>> kStartupAnimationSecond;
// The two locator parts the message is placed between.
extern ImageConstant<core::ImageText<16>> kStartupLocatorA;
extern ImageConstant<core::ImageText<16>> kStartupLocatorB;
extern ImageConstant<be_f32> kStartupBackdropLayer;
// The message's text-layer selector.
extern ImageConstant<be_f32> kStartupTextLayer;
extern ImageConstant<be_f32> kStartupAlphaScale;
extern ImageConstant<be_f32> kStartupRoundingOffset;
extern ImageConstant<core::ImageText<4>> kStartupMessageFormat;

}  // namespace korvend::tasks
