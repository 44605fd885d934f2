/*
 * Defines the shared player constants, each an object that pairs a name string with a typed value.
 * Readers dereference them, as course steering does with kMinusOne, and PlayerGuestGlobals lists
 * each one, so a constant added here needs an entry there too.
 */
#include "game/player/image_constants_player.h"

namespace korvend::player {

ImageConstant<be_f32> kMinusOne{"kMinusOne", be_f32{-1.0f}};
ImageConstant<be_f32> kJoinStep{"kJoinStep", be_f32{1.0f}};
// At 0.05 a frame, a fade from 0 to 1 takes 20 frames; the fade-out step below is half as large
// and takes 40.
ImageConstant<be_f32> kFadeInStep{"kFadeInStep", be_f32{0.05f}};
ImageConstant<be_f32> kFadeOutStep{"kFadeOutStep", be_f32{0.025f}};
// A radius of 10 gives 100 * 0.01 + 1 = 2. The limit of 4 is reached at a radius of about 17.3.
ImageConstant<be_f32> kAuraSizeScale{"kAuraSizeScale", be_f32{0.01f}};
ImageConstant<be_f32> kAuraSizeLimit{"kAuraSizeLimit", be_f32{4.0f}};
ImageConstant<be_f32> kEffectCDepth{"kEffectCDepth", be_f32{-40.0f}};
ImageConstant<be_f32> kHeightFadeTop{"kHeightFadeTop", be_f32{200.0f}};
// The comparison is strict: a normal with x = -0.6 is class 5, one with exactly -0.5 is not.
ImageConstant<be_f32> kContactNear{"kContactNear", be_f32{-0.5f}};
// The clock counts microseconds; the save keeps seconds.
ImageConstant<be_f32> kPlayTimeScale{"kPlayTimeScale", be_f32{1.0e-6f}};
ImageConstant<be_f32> kDefaultLevel{"kDefaultLevel", be_f32{1.0f}};
ImageConstant<be_f32> kPadLevelA{"kPadLevelA", be_f32{1.0f}};
ImageConstant<be_f32> kPadLevelB{"kPadLevelB", be_f32{0.5f}};
// A change here alters the rounding of contact damage as well as the spacing of the sounds. As a
// bias, 0.5 lifts 7.6 to 8.1, which gives 8 points.
ImageConstant<be_f32> kHitSoundInterval{"kHitSoundInterval", be_f32{0.5f}};
ImageConstant<be_f32> kOverlayInterval{"kOverlayInterval", be_f32{3.0f}};
// An actor of strength 100 takes a tenth of the meter.
ImageConstant<be_f32> kContactDamageScale{"kContactDamageScale", be_f32{0.001f}};

ImageConstant<std::array<be_f32, 6>> kEffectParamsA{
    "kEffectParamsA", {be_f32{1.0f}, be_f32{1.0f}, be_f32{1.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}}};
ImageConstant<std::array<be_f32, 6>> kEffectParamsC{
    "kEffectParamsC", {be_f32{1.0f}, be_f32{0.5f}, be_f32{0.5f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}}};

}  // namespace korvend::player
