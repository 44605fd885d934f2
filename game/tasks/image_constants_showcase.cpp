/*
 * Supplies the showcase's models, its node and animation names, and the times and factors of its
 * effects and sprites. The sprite times depend on one another: the window, its two groups and the
 * shrink ramps share one time scale, so moving one bound means checking the others.
 */
#include "game/tasks/image_constants_showcase.h"

namespace korvend::tasks {

using core::MakeImageText;

ImageConstant<std::array<be_u32, 4>> kShowcaseModelIds{
    "kShowcaseModelIds", {be_u32{0x30000}, be_u32{0x30001}, be_u32{0x30002}, be_u32{0x30003}}};
ImageConstant<core::ImageText<16>> kShowcaseNodeName{"kShowcaseNodeName", MakeImageText<16>("showcase")};
ImageConstant<core::ImageText<16>> kShowcaseIntroFirst{"kShowcaseIntroFirst", MakeImageText<16>("intro_in")};
ImageConstant<core::ImageText<16>> kShowcaseIntroSecond{"kShowcaseIntroSecond", MakeImageText<16>("intro_out")};
ImageConstant<core::ImageText<16>> kShowcaseLoopFirst{"kShowcaseLoopFirst", MakeImageText<16>("loop_in")};
ImageConstant<core::ImageText<16>> kShowcaseLoopSecond{"kShowcaseLoopSecond", MakeImageText<16>("loop_out")};

// The intro runs past the music cue (316) and the last effect bound.
ImageConstant<std::array<be_f32, 5>> kShowcaseEffectBounds{
    "kShowcaseEffectBounds", {be_f32{30.0f}, be_f32{60.0f}, be_f32{90.0f}, be_f32{120.0f}, be_f32{150.0f}}};
ImageConstant<be_f32> kShowcaseTallyTime{"kShowcaseTallyTime", be_f32{2.0f}};

// With these bounds group 1 covers 20 to 120 and group 2 covers 100 to 200, so both are active
// from 100 to 120.
ImageConstant<be_f32> kShowcaseWindowStart{"kShowcaseWindowStart", be_f32{20.0f}};
ImageConstant<be_f32> kShowcaseWindowEnd{"kShowcaseWindowEnd", be_f32{200.0f}};
ImageConstant<be_f32> kShowcaseFirstGroupEnd{"kShowcaseFirstGroupEnd", be_f32{120.0f}};
ImageConstant<be_f32> kShowcaseSecondGroupStart{"kShowcaseSecondGroupStart", be_f32{100.0f}};
// Read in pairs: 20-50, 40-70, 60-90 and 80-110. Each ramp lasts 30 and starts 20 after the one
// before, so neighbours overlap by 10, and the last ends before group 1 does at 120.
ImageConstant<std::array<be_f32, 8>> kShowcaseRamps{
    "kShowcaseRamps",
    {be_f32{20.0f}, be_f32{50.0f}, be_f32{40.0f}, be_f32{70.0f}, be_f32{60.0f}, be_f32{90.0f}, be_f32{80.0f},
     be_f32{110.0f}}};
ImageConstant<be_f32> kShowcaseSpriteScale{"kShowcaseSpriteScale", be_f32{4.0f}};
ImageConstant<be_f32> kShowcaseSecondFactor{"kShowcaseSecondFactor", be_f32{0.75f}};
ImageConstant<be_f32> kShowcaseSpriteDepth{"kShowcaseSpriteDepth", be_f32{-10.0f}};
// A full turn takes about 314 frames (2 pi / 0.02).
ImageConstant<be_f32> kShowcaseSpinRate{"kShowcaseSpinRate", be_f32{0.02f}};
ImageConstant<be_f32> kShowcaseEffectConstant{"kShowcaseEffectConstant", be_f32{0.01f}};
ImageConstant<be_f32> kShowcaseDescriptorWord{"kShowcaseDescriptorWord", be_f32{0.0f}};

}  // namespace korvend::tasks
