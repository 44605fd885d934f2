#pragma once
// The group families' motion constants, named by role. The zero, the one
// and the centring factor are the maths module's; the spark spread and the
// direction bias the bursts'.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::camera {

// Clusters: the unit of the parts' offsets and of the sparks' spin, the
// sparks' launch speed, the anchored parts' offset scales, scale and rate,
// the anchor's drift speed, the factor on the kind's gravity and the angle
// at which a spin wraps.
extern ImageConstant<be_f32> ClusterUnit;
extern ImageConstant<be_f32> SparkSpeed;
extern ImageConstant<be_f32> AnchoredOffsetScaleX;
extern ImageConstant<be_f32> AnchoredOffsetScaleY;
extern ImageConstant<be_f32> AnchoredPartScale;
extern ImageConstant<be_f32> AnchoredPartRate;
extern ImageConstant<be_f32> AnchorDriftSpeed;
extern ImageConstant<be_f32> GravityScale;
extern ImageConstant<be_f64> AngleWrap;

// Trail bursts: distances along the view direction of the launch point,
// the ring (and the back object), the front object and the debris start;
// the trails' depth component, the low end of the debris directions, the
// impulse, the fade and the debris step.
extern ImageConstant<be_f32> TrailLaunchOffset;
extern ImageConstant<be_f32> TrailDepth;
extern ImageConstant<be_f32> RingOffset;
extern ImageConstant<be_f32> FrontOffset;
extern ImageConstant<be_f32> DebrisOffset;
extern ImageConstant<be_f32> DebrisDirLow;
extern ImageConstant<be_f32> ImpulseStrength;
extern ImageConstant<be_f32> ImpulseTime;
extern ImageConstant<be_f32> FadeStart;
extern ImageConstant<be_f32> FadeRate;
extern ImageConstant<be_f32> DebrisStepScale;

// Fan bursts: the top of the debris directions' depth, the range of each
// step of the debris start's walk, the range of the puffs' size factor
// (also the drift), the lift per unit of the shift's draw, the depth added
// per clock unit of a stage's time and the clock at which the fade starts.
extern ImageConstant<be_f32> DebrisZHigh;
extern ImageConstant<be_f32> DebrisWalkMin;
extern ImageConstant<be_f32> DebrisWalkMax;
extern ImageConstant<be_f32> FanDriftMin;
extern ImageConstant<be_f32> FanDriftMax;
extern ImageConstant<be_f32> FanLift;
extern ImageConstant<be_f32> FanDepthRate;
extern ImageConstant<be_f32> FanFadeStart;

// Four-child groups: the range of the size factor, the impulse's strength,
// the fade's first step (the second is `RingOffset`), the clock from which
// no re-placement happens and the ranges of child A's jitter (its top in x
// is `ImpulseTime`; the threshold of child B's flicker is the centring
// factor).
extern ImageConstant<be_f32> SizeJitterMin;
extern ImageConstant<be_f32> SizeJitterMax;
extern ImageConstant<be_f32> FourChildImpulseStrength;
extern ImageConstant<be_f32> FadeStepA;
extern ImageConstant<be_f32> BurstEndTime;
extern ImageConstant<be_f32> JitterXMin;
extern ImageConstant<be_f32> JitterYMin;
extern ImageConstant<be_f32> JitterYMax;

// The third member's re-emission: the clock from which none happens, the
// ranges of the launch point's shift and of the volley's size factor.
extern ImageConstant<be_f32> ReEmitEnd;
extern ImageConstant<be_f32> ReEmitShiftXMin;
extern ImageConstant<be_f32> ReEmitShiftXMax;
extern ImageConstant<be_f32> ReEmitShiftYMin;
extern ImageConstant<be_f32> ReEmitShiftYMax;
extern ImageConstant<be_f32> ReEmitPairMin;
extern ImageConstant<be_f32> ReEmitPairMax;

}  // namespace korvend::camera
