#pragma once
// Constants of the nodes' actor launches, named by role: the launch values
// by mode, the kind values, the kind-12 turn, the spawners' intervals, the
// launch angle factor and the muzzle axis. The base and unit values are the
// maths area's kZero and kOne; the distance scale, the attenuation weight,
// loop gain B and the crossing margin are the presentation's constants that
// the launches share (image_constants_node_presentation.h).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::nodes {

extern ImageConstant<be_f32> kNodeLaunchValueA1;   // launch value A of mode 1
extern ImageConstant<be_f32> kNodeLaunchValueA2;   // modes 2 and 3
extern ImageConstant<be_f32> kNodeLaunchValueA5;   // mode 5
extern ImageConstant<be_f32> kNodeLaunchValueB1;   // launch value B of modes 1 and 2
extern ImageConstant<be_f32> kNodeLaunchValueB2;   // modes 3, 4 and the others
extern ImageConstant<be_f32> kNodeLaunchScaleG5;   // scale value G of mode 5
extern ImageConstant<be_f32> kNodeLaunchValueE4;   // kind value E of actor kind 4
extern ImageConstant<be_f32> kNodeLaunchValueC11;  // kind values C and D of actor kind 11
extern ImageConstant<be_f32> kNodeLaunchValueD11;
extern ImageConstant<be_f32> kNodeLaunchCueVolume11;  // actor kind 11's held cue
extern ImageConstant<be_f32> kNodeLaunchTurnLower;    // actor kind 12's random turn about y
extern ImageConstant<be_f32> kNodeLaunchTurnUpper;
extern ImageConstant<be_f32> kNodeLaunchAngleFactor;  // event angles and part angles to radians
// The z of an aimed launch's axis; also the objective value an event list
// hands over unless it names one.
extern ImageConstant<be_f32> kNodeMuzzleAxis;

}  // namespace korvend::nodes
