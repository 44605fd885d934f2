/*
 * Defines the motion values that the group families share, in blocks that follow the families'
 * order in the header. Some values serve more than one family, so look for a second use before
 * tuning one.
 */
#include "game/camera/effects/image_constants_group_motion.h"

namespace korvend::camera {

ImageConstant<be_f32> ClusterUnit{"ClusterUnit", be_f32{0.1f}};
ImageConstant<be_f32> SparkSpeed{"SparkSpeed", be_f32{0.4f}};
ImageConstant<be_f32> AnchoredOffsetScaleX{"AnchoredOffsetScaleX", be_f32{1.0f}};
ImageConstant<be_f32> AnchoredOffsetScaleY{"AnchoredOffsetScaleY", be_f32{0.75f}};
ImageConstant<be_f32> AnchoredPartScale{"AnchoredPartScale", be_f32{1.25f}};
ImageConstant<be_f32> AnchoredPartRate{"AnchoredPartRate", be_f32{0.5f}};
ImageConstant<be_f32> AnchorDriftSpeed{"AnchorDriftSpeed", be_f32{0.05f}};
ImageConstant<be_f32> GravityScale{"GravityScale", be_f32{0.01f}};
// A full turn in radians, kept in double precision unlike the other values here.
ImageConstant<be_f64> AngleWrap{"AngleWrap", be_f64{6.283185307179586}};

ImageConstant<be_f32> TrailLaunchOffset{"TrailLaunchOffset", be_f32{1.0f}};
ImageConstant<be_f32> TrailDepth{"TrailDepth", be_f32{0.5f}};
// Also the four-child groups' second fade step, after FadeStepA's 0.05, so moving the ring changes
// that fade too.
ImageConstant<be_f32> RingOffset{"RingOffset", be_f32{0.5f}};
// Negative, so the front object lies on the other side of the burst's point from the ring at 0.5.
ImageConstant<be_f32> FrontOffset{"FrontOffset", be_f32{-1.0f}};
ImageConstant<be_f32> DebrisOffset{"DebrisOffset", be_f32{0.25f}};
ImageConstant<be_f32> DebrisDirLow{"DebrisDirLow", be_f32{-1.0f}};
ImageConstant<be_f32> ImpulseStrength{"ImpulseStrength", be_f32{1.0f}};
// Also the top of child A's jitter in x: with JitterXMin at -20 the range is even about 0, and
// changing one value alone skews it.
ImageConstant<be_f32> ImpulseTime{"ImpulseTime", be_f32{20.0f}};
ImageConstant<be_f32> FadeStart{"FadeStart", be_f32{30.0f}};
ImageConstant<be_f32> FadeRate{"FadeRate", be_f32{0.05f}};
ImageConstant<be_f32> DebrisStepScale{"DebrisStepScale", be_f32{1.0f}};

ImageConstant<be_f32> DebrisZHigh{"DebrisZHigh", be_f32{0.5f}};
// The two ends mirror each other, so the walk's steps favour neither direction.
ImageConstant<be_f32> DebrisWalkMin{"DebrisWalkMin", be_f32{-0.5f}};
ImageConstant<be_f32> DebrisWalkMax{"DebrisWalkMax", be_f32{0.5f}};
ImageConstant<be_f32> FanDriftMin{"FanDriftMin", be_f32{0.6f}};
ImageConstant<be_f32> FanDriftMax{"FanDriftMax", be_f32{1.2f}};
ImageConstant<be_f32> FanLift{"FanLift", be_f32{0.5f}};
// A stage 50 clock units in has 50 * 0.01 = 0.5 added to its depth.
ImageConstant<be_f32> FanDepthRate{"FanDepthRate", be_f32{0.01f}};
ImageConstant<be_f32> FanFadeStart{"FanFadeStart", be_f32{20.0f}};

// The range is centred on 1, so the jitter leaves the middle size unchanged.
ImageConstant<be_f32> SizeJitterMin{"SizeJitterMin", be_f32{0.8f}};
ImageConstant<be_f32> SizeJitterMax{"SizeJitterMax", be_f32{1.2f}};
ImageConstant<be_f32> FourChildImpulseStrength{"FourChildImpulseStrength", be_f32{0.5f}};
ImageConstant<be_f32> FadeStepA{"FadeStepA", be_f32{0.05f}};
ImageConstant<be_f32> BurstEndTime{"BurstEndTime", be_f32{32.0f}};
ImageConstant<be_f32> JitterXMin{"JitterXMin", be_f32{-20.0f}};
ImageConstant<be_f32> JitterYMin{"JitterYMin", be_f32{-1.0f}};
ImageConstant<be_f32> JitterYMax{"JitterYMax", be_f32{1.0f}};

ImageConstant<be_f32> ReEmitEnd{"ReEmitEnd", be_f32{30.0f}};
ImageConstant<be_f32> ReEmitShiftXMin{"ReEmitShiftXMin", be_f32{1.0f}};
ImageConstant<be_f32> ReEmitShiftXMax{"ReEmitShiftXMax", be_f32{3.0f}};
ImageConstant<be_f32> ReEmitShiftYMin{"ReEmitShiftYMin", be_f32{0.5f}};
ImageConstant<be_f32> ReEmitShiftYMax{"ReEmitShiftYMax", be_f32{2.0f}};
// The top is 1, so a re-emitted volley's factor shrinks it or leaves it as it is.
ImageConstant<be_f32> ReEmitPairMin{"ReEmitPairMin", be_f32{0.6f}};
ImageConstant<be_f32> ReEmitPairMax{"ReEmitPairMax", be_f32{1.0f}};

}  // namespace korvend::camera
