#pragma once
// Constants of the nodes in combat, named by role: the destruction's debris
// speed, ground probe and effect lifts, the explosion cue's distances and
// the shot sphere's radius factor.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::nodes {

extern ImageConstant<be_f32> kNodeDebrisSpeed;         // scales the player's vector for the debris
extern ImageConstant<be_f32> kNodeGroundProbeLift;     // probe point above the node
extern ImageConstant<be_f32> kNodeNearGroundHeight;    // above it the node explodes in the air
extern ImageConstant<be_f32> kNodeGroundEffectLift;    // ground effect above the node
extern ImageConstant<be_f32> kNodeKind19EffectLift;    // kind 19's ground effect above the node
extern ImageConstant<be_f32> kNodeScaleEpsilon;        // smaller display scales do not divide
extern ImageConstant<be_f32> kNodeExplosionNear;       // the close explosion cue inside it
extern ImageConstant<be_f32> kNodeExplosionFar;        // the distant cue from it on
extern ImageConstant<be_f32> kNodeShotRadiusFactor;    // hit radius x it = the shots' sphere
extern ImageConstant<be_f32> kNodeOffViewConstant;     // view test radius and the shot's value threshold

}  // namespace korvend::nodes

namespace korvend::nodes {

extern ImageConstant<be_f32> kNodeLockDepthMargin;    // a lock needs the node this far beyond the player
extern ImageConstant<be_f32> kNodeLockRadiusFactor;   // x the cursor scale: the cursor radius when it scales
extern ImageConstant<be_f32> kNodeLockRadius;         // the cursor radius otherwise (x the view height)
extern ImageConstant<be_f32> kNodeLockTime;           // seconds of a lock before it must be fully locked
extern ImageConstant<be_f32> kNodeLockCueVolume;

// The contact sweep's values of a touch.
extern ImageConstant<be_f32> kNodeKind22ContactValue;
extern ImageConstant<be_f32> kNodeKind23ContactValue;
extern ImageConstant<be_f32> kNodeSpheroidContactFactor;  // times the actor kind's value 6

}  // namespace korvend::nodes
