#pragma once
// The homing actors' constants of the title image, named by role. Those the
// homing shares with the aim at spawn and the other kind behaviours
// (ActorTurn, ActorAimAhead, ActorAttachedDepth, ActorBlendPad,
// ActorRampTime, ActorExpirePhase, ActorFinishScale, ActorRate and the
// fallback offsets) live with the kind tables; one value per name.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::actors {

// K_lostZ: an owner beyond this frame depth is given up before lock-on.
extern ImageConstant<be_f32> ActorLostDepth;
// K_turnMax: the turn-rate factor at the end of the owner path's ramp.
extern ImageConstant<be_f32> ActorTurnMax;
// K_leadTol: how far the signs of an offset and the owner's motion may differ
// for the lead (0 when they agree, 2 when they differ).
extern ImageConstant<be_f32> ActorLeadTolerance;
// K_turnBase: a player-homing actor's turn-rate factor once ramped.
extern ImageConstant<be_f32> ActorTurnBase;
// K_rampRate: the player path's ramp per unit of age, the weave's decay and
// the homing loop sound's volume slope.
extern ImageConstant<be_f32> ActorRampRate;
// K_highZ: the world depth beyond which a player-homing actor stops turning
// while the player's status flag is set.
extern ImageConstant<be_f32> ActorHighDepth;
// The weave's gains: K_latH horizontal; K_latVAlt vertical and
// K_latVLimit / K_latVLimitAlt at a height limit, the Alt forms where the
// stage table gives no flag (or on stage 19) outside mode 5.
extern ImageConstant<be_f32> ActorLateralGainH;
extern ImageConstant<be_f32> ActorLateralGainVAlt;
extern ImageConstant<be_f32> ActorLateralLimitGain;
extern ImageConstant<be_f32> ActorLateralLimitGainAlt;
// K_limitDecay: the vertical offset's decay at a height limit.
extern ImageConstant<be_f32> ActorLimitDecay;
// K_offsetStep: the share of the velocity an offset takes each update.
extern ImageConstant<be_f32> ActorOffsetStep;
// The depth pull in mode 4 (K_mode4Speed, K_mode4Gain, K_mode4Reach); the
// gain is also mode 5's reach factor.
extern ImageConstant<be_f32> ActorMode4Speed;
extern ImageConstant<be_f32> ActorMode4Gain;
extern ImageConstant<be_f32> ActorMode4Reach;
// K_turnScale: the largest angle change of one turn step at factor 1.
extern ImageConstant<be_f32> ActorTurnScale;
// K_pitchMax, K_yawMax: a player-homing actor's angle limits.
extern ImageConstant<be_f32> ActorPitchMax;
extern ImageConstant<be_f32> ActorYawMax;
// K_soundRange: the distance below which the homing loop sound plays.
extern ImageConstant<be_f32> ActorHomingSoundRange;
// K_shrinkPhase: the linger time at which a catching actor's radius ends.
extern ImageConstant<be_f32> ActorShrinkPhase;

}  // namespace korvend::actors
