#include "game/flow/image_constants_brightness.h"

#include "game/flow/depth_blur_request.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::flow {

ImageConstant<be_f32> kBrightnessTimeStep{"kBrightnessTimeStep", PinnedAt{0x82019FE0}, be_f32{1.0f / 60.0f}};
ImageConstant<be_f32> kAdaptThreshold{"kAdaptThreshold", PinnedAt{0x820019CC}, be_f32{0.05f}};
ImageConstant<be_f32> kAdaptStepMin{"kAdaptStepMin", PinnedAt{0x8201E130}, be_f32{-0.25f}};

ImageConstant<be_f32> kSunJumpRateFactor{"kSunJumpRateFactor", PinnedAt{0x8201E120}, be_f32{0.5f}};
// The adapted sun level is halfway after the adaptation time.
ImageConstant<be_f64> kAdaptPowerBase{"kAdaptPowerBase", PinnedAt{0x8201E118}, be_f64{2.0}};

// Coverage parameters are percentages of the screen.
ImageConstant<be_f32> kCoverageScale{"kCoverageScale", PinnedAt{0x8201E110}, be_f32{0.01f}};
// A model matrix without scale gives a scale of 1.
ImageConstant<be_f64> kModelScaleProbe{"kModelScaleProbe", PinnedAt{0x8201E128}, be_f64{3.0}};

ImageConstant<be_f32> kMeasureMinimumStart{"kMeasureMinimumStart", PinnedAt{0x8201A89C}, be_f32{1.0f}};
// The window holds 16 x 16 pixels.
ImageConstant<be_f32> kMeasureMeanScale{"kMeasureMeanScale", PinnedAt{0x8201E134}, be_f32{1.0f / 256.0f}};
ImageConstant<be_f64> kMeasurePixelScale{"kMeasurePixelScale", PinnedAt{0x8201E150}, be_f64{1.0 / 255.0}};

// The band spans nearly the whole depth scale for a focus at the near plane
// and closes 100 units beyond it.
ImageConstant<be_f32> kDepthBandOffset{"kDepthBandOffset", PinnedAt{0x8200994C}, be_f32{1.0f}};
ImageConstant<be_f32> kDepthBandFactor{"kDepthBandFactor", PinnedAt{0x8201E0F0}, be_f32{-0.01f}};
ImageConstant<be_f32> kFocusDepthScale{"kFocusDepthScale", PinnedAt{0x8201E0EC}, be_f32{1.0f}};
ImageConstant<be_f32> kFocusDepthOffset{"kFocusDepthOffset", PinnedAt{0x82008C18}, be_f32{0.0f}};
// -2 n f / ((f - n) (-z)) + (f + n) / (f - n) is the GL projection's depth.
ImageConstant<be_f32> kDepthNearFarFactor{"kDepthNearFarFactor", PinnedAt{0x82009978}, be_f32{-2.0f}};
// 255 x 2^24: bits 24..31 of any value up to it are at most 255.
ImageConstant<be_f32> kDepthBlurSaturation{"kDepthBlurSaturation", PinnedAt{0x8201E0E8}, be_f32{4278190080.0f}};

DepthBlurHandlerWord::DepthBlurHandlerWord() : GuestGlobal<be_u32>("DepthBlurHandlerWord", PinnedAt{0x8201DF98}) {}

void DepthBlurHandlerWord::WriteInitialValue(uint8_t* host) const {
  const be_u32 address{GuestAddressOf<&DrawDepthBlurRequest>()};
  std::memcpy(host, &address, sizeof(address));
}

DepthBlurHandlerWord kDepthBlurHandlerWord;

}  // namespace korvend::flow
