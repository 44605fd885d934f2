#pragma once
// Title-image data of the nodes with parts and children, named by role:
// the mount pose and its aim, the tracking cone, the launchers' re-arm
// intervals and frame scale, and the marker beam. Values shared with other
// steps stay under their first names: the aim gain is kNodeLaunchScaleG5,
// the tracking re-arm kNodeLoopGainA, the beam radius kNodeCrossingMargin,
// the children's fan side factor kNodeMuzzleAxis.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::nodes {

extern ImageConstant<be_f32> kNodePartAngleScale;     // mount angles to radians
extern ImageConstant<be_f32> kNodeAimMinimumRate;     // per frame, before the frame rate
extern ImageConstant<be_f32> kNodeAimMaximumRate;
extern ImageConstant<be_f32> kNodeTrackingConeLimit;  // forward . direction above it aims
extern ImageConstant<be_f32> kNodeTrackingFollowRate; // the aim lag's share per frame
extern ImageConstant<be_f32> kNodeLauncherReArm;      // frames between a launcher's launches
extern ImageConstant<be_f32> kNodeFrameValueScale;    // the second frame value under descriptor flag 0x20
extern ImageConstant<be_f32> kNodeBeamLength;

// Launched children.
extern ImageConstant<be_f32> kNodeCarrierSpeedReference;  // the player's speed of ratio 1
extern ImageConstant<be_f32> kNodeReleaseDelayFactor;     // a locked child's delay, times the ratio
extern ImageConstant<be_f32> kNodeChildLaunchSpeed;
extern ImageConstant<be_f32> kNodeChildLaunchTilt;        // about x, radians
extern ImageConstant<be_f32> kNodeChildFanStep;           // about z, radians
extern ImageConstant<be_f32> kNodeChildDrag;              // velocity factor per frame
extern ImageConstant<be_f32> kNodeChildGravity;
extern ImageConstant<be_f32> kNodeChildTrailOrientation;
extern ImageConstant<be_f32> kNodeChildTrailFlicker;      // the flicker factor and its chance

// The two trail entries: initial size, size change and spin change per
// frame.
struct ChildTrailEntry {
  be_f32 initial_size;
  be_f32 size_change;
  be_f32 spin_change;
};
// Screen markers: the window a marker shows inside, its lift above the node
// and the pair's spacing, and the six node names of the marker models.
extern ImageConstant<be_f32> kNodeMarkerNearLimit;
extern ImageConstant<be_f32> kNodeMarkerScreenMargin;
extern ImageConstant<be_f32> kNodeMarkerEdgeAllowance;
extern ImageConstant<be_f32> kNodeMarkerBottomInset;
extern ImageConstant<be_f32> kNodeMarkerLift;
extern ImageConstant<be_f32> kNodeMarkerPairSpacing;
extern ImageConstant<core::ImageText<16>> kPairMarkerNameA;
extern ImageConstant<core::ImageText<16>> kPairMarkerExcludedNameA;
extern ImageConstant<core::ImageText<16>> kPairMarkerNameB;
extern ImageConstant<core::ImageText<16>> kPairMarkerAlternateNameB;
extern ImageConstant<core::ImageText<16>> kPairMarkerExcludedNameB;
extern ImageConstant<core::ImageText<16>> kStatusMarkerName;

using ChildTrailEntries = std::array<ChildTrailEntry, 2>;
extern ImageConstant<ChildTrailEntries> ChildTrailTable;

}  // namespace korvend::nodes
