#pragma once
// Constants of the title image that the special gauge, special mode, the
// tracked-node marks, the boost sprite and the player's sounds read, named
// by role. Durations are in seconds (turned into frames), rates per frame.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::player {

// The gauge's cues: the amount that fits is tested against A, then B, then C.
extern ImageConstant<be_f32> kGaugeCueA;
extern ImageConstant<be_f32> kGaugeCueB;
extern ImageConstant<be_f32> kGaugeCueC;
// The lever held at its upper end this long shakes the craft (D); the shake
// then decays by the factor (F) each frame until it falls below the
// threshold (E).
extern ImageConstant<be_f32> kLeverHoldTime;
extern ImageConstant<be_f32> kShakeDecayThreshold;
extern ImageConstant<be_f32> kShakeDecayFactor;
// Special mode: the block's drain is spread over this period; the squared
// throttle's share of the fill.
extern ImageConstant<be_f32> kGaugeDrainPeriod;
extern ImageConstant<be_f32> kGaugeFillFactor;

// The tracked node: how long the lever-hold flag may stay on for a node of
// the second and of the first kind before it marks the node, and how long
// it may stay off before the hold count restarts.
extern ImageConstant<be_f32> kNodeHoldLimitSecond;
extern ImageConstant<be_f32> kNodeHoldLimitFirst;
extern ImageConstant<be_f32> kNodeReleaseLimit;

// The boost sprite's depth word in its callback block.
extern ImageConstant<be_f32> kBoostSpriteDepth;

// The sounds: the engine volume's target factor and smoothing rate, its
// target in the crash state, the scale the level is sent at; the pitch at
// cruise (also the slope of the lower lever half) and the slope of the upper
// half; the pan's scale of view-space x and z; the band about the lever's
// middle that re-arms its end cues; the energy ratios of the slow and of the
// fast beep.
extern ImageConstant<be_f32> kEngineVolumeFactor;
extern ImageConstant<be_f32> kEngineVolumeSmoothing;
extern ImageConstant<be_f32> kEngineCrashVolume;
extern ImageConstant<be_f32> kEngineVolumeScale;
extern ImageConstant<be_f32> kEnginePitchBase;
extern ImageConstant<be_f32> kEnginePitchSlope;
extern ImageConstant<be_f32> kSoundPanScale;
extern ImageConstant<be_f32> kLeverRearmBand;
extern ImageConstant<be_f32> kEnergyLowRatio;
extern ImageConstant<be_f32> kEnergyVeryLowRatio;

}  // namespace korvend::player
