/*
 * Supplies the start-up scene's hold and cue times, its node, animation and locator names, and the
 * layers and format used for drawing the message.
 */
#include "game/tasks/image_constants_startup.h"

namespace korvend::tasks {

// The skip window is shorter than the hold, so START early in the hold does
// nothing; the cue times lie inside the scene's intro.
ImageConstant<be_f32> kStartupHoldTime{"kStartupHoldTime", be_f32{2.0f}};
// Counted back from the end of the hold: with 2.0 and 1.5 seconds, START is ignored for the first
// 0.5 seconds and ends the hold after that.
ImageConstant<be_f32> kStartupSkipWindow{"kStartupSkipWindow", be_f32{1.5f}};
ImageConstant<be_f32> kStartupCueTime{"kStartupCueTime", be_f32{30.0f}};
ImageConstant<be_f32> kStartupCueTimeOtherRegions{"kStartupCueTimeOtherRegions", be_f32{40.0f}};
ImageConstant<be_f32> kStartupSceneLayer{"kStartupSceneLayer", be_f32{5.0f}};
ImageConstant<core::ImageText<16>> kStartupSceneNode{"kStartupSceneNode", core::MakeImageText<16>("load_screen")};
ImageConstant<core::ImageText<16>> kStartupAnimationFirst{"kStartupAnimationFirst", core::MakeImageText<16>("intro")};
ImageConstant<core::ImageText<16>> kStartupAnimationFirstAlt{"kStartupAnimationFirstAlt",
                                                             core::MakeImageText<16>("intro_alt")};
// The same for every region class, so it has to suit both of the first animations.
ImageConstant<core::ImageText<16>> kStartupAnimationSecond{"kStartupAnimationSecond",
                                                           core::MakeImageText<16>("intro_end")};
ImageConstant<core::ImageText<16>> kStartupLocatorA{"kStartupLocatorA", core::MakeImageText<16>("p_text_top")};
ImageConstant<core::ImageText<16>> kStartupLocatorB{"kStartupLocatorB", core::MakeImageText<16>("p_text_bottom")};
ImageConstant<be_f32> kStartupBackdropLayer{"kStartupBackdropLayer", be_f32{1.0f}};
// One above the scene's 5, while the backdrop is at 1.
ImageConstant<be_f32> kStartupTextLayer{"kStartupTextLayer", be_f32{6.0f}};
ImageConstant<be_f32> kStartupAlphaScale{"kStartupAlphaScale", be_f32{255.0f}};
// Adding a half before truncating rounds to the nearest whole number: 127.5 becomes 128, not 127.
ImageConstant<be_f32> kStartupRoundingOffset{"kStartupRoundingOffset", be_f32{0.5f}};
// A message passed as the argument of this format is copied as plain text, so a percent sign in it
// does not start a conversion.
ImageConstant<core::ImageText<4>> kStartupMessageFormat{"kStartupMessageFormat", core::MakeImageText<4>("%s")};

}  // namespace korvend::tasks
