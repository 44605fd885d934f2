#pragma once
// Title-image data of the nodes with parts and children, named by role:
// the mount pose and its aim, the tracking cone, the launchers' re-arm
// intervals and frame scale, and the marker beam. Values shared with other
// steps stay under their first names: the aim gain is kNodeLaunchScaleG5,
// the tracking re-arm kNodeLoopGainA, the beam radius kNodeCrossingMargin.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::nodes {

extern ImageConstant<be_f32> kNodePartAngleScale;     // mount angles to radians
extern ImageConstant<be_f32> kNodeAimMinimumRate;     // per frame, before the frame rate
extern ImageConstant<be_f32> kNodeAimMaximumRate;
extern ImageConstant<be_f32> kNodeTrackingConeLimit;  // forward . direction above it aims
extern ImageConstant<be_f32> kNodeTrackingFollowRate; // the aim lag's share per frame
extern ImageConstant<be_f32> kNodeLauncherReArm;      // frames between a launcher's launches
extern ImageConstant<be_f32> kNodeFrameValueScale;    // the second frame value under descriptor flag 0x20
extern ImageConstant<be_f32> kNodeBeamLength;

}  // namespace korvend::nodes
