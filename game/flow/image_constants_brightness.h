#pragma once
// Constants of the title image that the scene brightness reads, named by
// role. The zero and unit levels are the maths area's kZero and kOne.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::flow {

// Added to ages and clocks once per update; also the lifetime unit of an impulse.
extern ImageConstant<be_f32> kBrightnessTimeStep;
// The adaptive step: taken only above the threshold; one step is at least the
// (negative) lower limit. Its upper limit is the name-entry wheel's start speed.
extern ImageConstant<be_f32> kAdaptThreshold;
extern ImageConstant<be_f32> kAdaptStepMin;

// The sun level: after a jump of visibility the rate becomes this factor times
// the accumulator; the adaptation power's base.
extern ImageConstant<be_f32> kSunJumpRateFactor;
extern ImageConstant<be_f64> kAdaptPowerBase;

// Integer coverage parameters to screen shares.
extern ImageConstant<be_f32> kCoverageScale;
// Its square root normalises the probe of a model's scale.
extern ImageConstant<be_f64> kModelScaleProbe;

// The scene measurement: the start of the window's minimum (no pixel is
// brighter), the scale of the window's sum to its mean and the alpha byte's
// scale.
extern ImageConstant<be_f32> kMeasureMinimumStart;
extern ImageConstant<be_f32> kMeasureMeanScale;
extern ImageConstant<be_f64> kMeasurePixelScale;

// The depth-blur table: the band width falls linearly with the focus point's
// eye depth (offset, then factor); the focus depth is the window depth of
// the point (the near-far factor of the projection, then scale and offset);
// a ramp value above the saturation level is a full 255.
extern ImageConstant<be_f32> kDepthBandOffset;
extern ImageConstant<be_f32> kDepthBandFactor;
extern ImageConstant<be_f32> kFocusDepthScale;
extern ImageConstant<be_f32> kFocusDepthOffset;
extern ImageConstant<be_f32> kDepthNearFarFactor;
extern ImageConstant<be_f32> kDepthBlurSaturation;

// The screen effects' handler word of kind-31 requests: the guest address of
// DrawDepthBlurRequest.
class DepthBlurHandlerWord final : public GuestGlobal<be_u32> {
 public:
  DepthBlurHandlerWord();
  void WriteInitialValue(uint8_t* host) const override;
};
extern DepthBlurHandlerWord kDepthBlurHandlerWord;

}  // namespace korvend::flow
