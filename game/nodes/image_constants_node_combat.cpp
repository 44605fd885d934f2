/*
 * Defines the tuning values for destroyed nodes, target locks and contacts, each with its name
 * string and its value; NodesGuestGlobals lists them all.
 */
#include "game/nodes/image_constants_node_combat.h"

namespace korvend::nodes {

ImageConstant<be_f32> kNodeDebrisSpeed{"NodeDebrisSpeed", be_f32{0.5f}};
ImageConstant<be_f32> kNodeGroundProbeLift{"NodeGroundProbeLift", be_f32{5.0f}};
ImageConstant<be_f32> kNodeNearGroundHeight{"NodeNearGroundHeight", be_f32{12.0f}};
ImageConstant<be_f32> kNodeGroundEffectLift{"NodeGroundEffectLift", be_f32{1.0f}};
ImageConstant<be_f32> kNodeKind19EffectLift{"NodeKind19EffectLift", be_f32{3.0f}};
ImageConstant<be_f32> kNodeScaleEpsilon{"NodeScaleEpsilon", be_f32{0.0001f}};
// Keep this below the far distance. At 60 the close cue applies and at 300 the distant one, while
// 150 lies between the two limits.
ImageConstant<be_f32> kNodeExplosionNear{"NodeExplosionNear", be_f32{80.0f}};
ImageConstant<be_f32> kNodeExplosionFar{"NodeExplosionFar", be_f32{250.0f}};
// A hit radius of 10 gives a shot sphere of 12.
ImageConstant<be_f32> kNodeShotRadiusFactor{"NodeShotRadiusFactor", be_f32{1.2f}};
// Serves both as a radius and as a threshold, so a change made for one use also alters the other.
ImageConstant<be_f32> kNodeOffViewConstant{"NodeOffViewConstant", be_f32{1.0f}};

}  // namespace korvend::nodes

namespace korvend::nodes {

ImageConstant<be_f32> kNodeLockDepthMargin{"NodeLockDepthMargin", be_f32{10.0f}};
ImageConstant<be_f32> kNodeLockRadiusFactor{"NodeLockRadiusFactor", be_f32{0.06f}};
// On a view 720 high this makes a radius of 28.8.
ImageConstant<be_f32> kNodeLockRadius{"NodeLockRadius", be_f32{0.04f}};
ImageConstant<be_f32> kNodeLockTime{"NodeLockTime", be_f32{2.0f}};
ImageConstant<be_f32> kNodeLockCueVolume{"NodeLockCueVolume", be_f32{1.0f}};

ImageConstant<be_f32> kNodeKind22ContactValue{"NodeKind22ContactValue", be_f32{0.04f}};
ImageConstant<be_f32> kNodeKind23ContactValue{"NodeKind23ContactValue", be_f32{0.08f}};
ImageConstant<be_f32> kNodeSpheroidContactFactor{"NodeSpheroidContactFactor", be_f32{0.01f}};

}  // namespace korvend::nodes
