/*
 * Defines the starting values of the homing constants as big-endian floats, each under the name it
 * is registered by. The code reads them through get() at the time of use, so they act as tuning
 * values and not as compile-time constants. Their declarations carry the roles.
 */
#include "game/actors/image_constants_actor_homing.h"

namespace korvend::actors {

ImageConstant<be_f32> ActorLostDepth{"ActorLostDepth", be_f32{50.0f}};
ImageConstant<be_f32> ActorTurnMax{"ActorTurnMax", be_f32{0.75f}};
// Sign differences are 0 or 2 and the test is strict, so 1.0 sits between them and accepts only
// matching signs.
ImageConstant<be_f32> ActorLeadTolerance{"ActorLeadTolerance", be_f32{1.0f}};
ImageConstant<be_f32> ActorTurnBase{"ActorTurnBase", be_f32{0.6f}};
// The inverse of ActorRampTime's 45.0, so an age of 45 gives a ramp of 1.0.
ImageConstant<be_f32> ActorRampRate{"ActorRampRate", be_f32{1.0f / 45.0f}};
ImageConstant<be_f32> ActorHighDepth{"ActorHighDepth", be_f32{20.0f}};
ImageConstant<be_f32> ActorLateralGainH{"ActorLateralGainH", be_f32{0.02f}};
ImageConstant<be_f32> ActorLateralGainVAlt{"ActorLateralGainVAlt", be_f32{0.01f}};
ImageConstant<be_f32> ActorLateralLimitGain{"ActorLateralLimitGain", be_f32{0.04f}};
ImageConstant<be_f32> ActorLateralLimitGainAlt{"ActorLateralLimitGainAlt", be_f32{0.02f}};
ImageConstant<be_f32> ActorLimitDecay{"ActorLimitDecay", be_f32{0.1f}};
ImageConstant<be_f32> ActorOffsetStep{"ActorOffsetStep", be_f32{0.25f}};
ImageConstant<be_f32> ActorMode4Speed{"ActorMode4Speed", be_f32{0.5f}};
ImageConstant<be_f32> ActorMode4Gain{"ActorMode4Gain", be_f32{0.5f}};
ImageConstant<be_f32> ActorMode4Reach{"ActorMode4Reach", be_f32{2.0f}};
ImageConstant<be_f32> ActorTurnScale{"ActorTurnScale", be_f32{0.05f}};
ImageConstant<be_f32> ActorPitchMax{"ActorPitchMax", be_f32{0.6f}};
ImageConstant<be_f32> ActorYawMax{"ActorYawMax", be_f32{0.8f}};
ImageConstant<be_f32> ActorHomingSoundRange{"ActorHomingSoundRange", be_f32{75.0f}};
ImageConstant<be_f32> ActorShrinkPhase{"ActorShrinkPhase", be_f32{75.0f}};

}  // namespace korvend::actors
