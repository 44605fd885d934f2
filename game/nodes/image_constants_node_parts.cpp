#include "game/nodes/image_constants_node_parts.h"

namespace korvend::nodes {

ImageConstant<be_f32> kNodePartAngleScale{"NodePartAngleScale", be_f32{0.017453292f}};
ImageConstant<be_f32> kNodeAimMinimumRate{"NodeAimMinimumRate", be_f32{0.002f}};
ImageConstant<be_f32> kNodeAimMaximumRate{"NodeAimMaximumRate", be_f32{0.05f}};
ImageConstant<be_f32> kNodeTrackingConeLimit{"NodeTrackingConeLimit", be_f32{0.5f}};
ImageConstant<be_f32> kNodeTrackingFollowRate{"NodeTrackingFollowRate", be_f32{0.1f}};
ImageConstant<be_f32> kNodeLauncherReArm{"NodeLauncherReArm", be_f32{45.0f}};
ImageConstant<be_f32> kNodeFrameValueScale{"NodeFrameValueScale", be_f32{0.5f}};
ImageConstant<be_f32> kNodeBeamLength{"NodeBeamLength", be_f32{400.0f}};

}  // namespace korvend::nodes
