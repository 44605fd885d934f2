/*
 * Defines the launch tuning values that vary by mode or actor kind, together with the random
 * turn's limits and the angle conversion.
 */
#include "game/nodes/image_constants_node_launches.h"

namespace korvend::nodes {

ImageConstant<be_f32> kNodeLaunchValueA1{"NodeLaunchValueA1", be_f32{1.0f}};
// Values A and B are grouped differently by mode: mode 2 pairs 0.5 with a B of 10, mode 3 pairs
// 0.5 with 5.
ImageConstant<be_f32> kNodeLaunchValueA2{"NodeLaunchValueA2", be_f32{0.5f}};
ImageConstant<be_f32> kNodeLaunchValueA5{"NodeLaunchValueA5", be_f32{0.25f}};
ImageConstant<be_f32> kNodeLaunchValueB1{"NodeLaunchValueB1", be_f32{10.0f}};
ImageConstant<be_f32> kNodeLaunchValueB2{"NodeLaunchValueB2", be_f32{5.0f}};
ImageConstant<be_f32> kNodeLaunchScaleG5{"NodeLaunchScaleG5", be_f32{0.1f}};
ImageConstant<be_f32> kNodeLaunchValueE4{"NodeLaunchValueE4", be_f32{0.2f}};
ImageConstant<be_f32> kNodeLaunchValueC11{"NodeLaunchValueC11", be_f32{8.0f}};
ImageConstant<be_f32> kNodeLaunchValueD11{"NodeLaunchValueD11", be_f32{3.0f}};
ImageConstant<be_f32> kNodeLaunchCueVolume11{"NodeLaunchCueVolume11", be_f32{0.8f}};
// Mirrors the upper limit, so the range leans to neither side.
ImageConstant<be_f32> kNodeLaunchTurnLower{"NodeLaunchTurnLower", be_f32{-0.35f}};
ImageConstant<be_f32> kNodeLaunchTurnUpper{"NodeLaunchTurnUpper", be_f32{0.35f}};
// Pi / 180: an angle of 90 becomes about 1.5708.
ImageConstant<be_f32> kNodeLaunchAngleFactor{"NodeLaunchAngleFactor", be_f32{0.017453292f}};
ImageConstant<be_f32> kNodeMuzzleAxis{"NodeMuzzleAxis", be_f32{-1.0f}};

}  // namespace korvend::nodes
