/*
 * Defines the values behind the node parts, launched children and screen markers, each as a
 * namespace-scope object that pairs a name string with its starting value. No function here
 * computes anything: code elsewhere reaches these objects through the extern declarations in the
 * header, so a change of type must be made in both places. Some related values live in other
 * tables, such as the beam radius, which is the pass-by crossing margin.
 */
#include "game/nodes/image_constants_node_parts.h"

namespace korvend::nodes {

// Pi divided by 180, so a mount angle of 90 becomes about 1.5708.
ImageConstant<be_f32> kNodePartAngleScale{"NodePartAngleScale", be_f32{0.017453292f}};
ImageConstant<be_f32> kNodeAimMinimumRate{"NodeAimMinimumRate", be_f32{0.002f}};
ImageConstant<be_f32> kNodeAimMaximumRate{"NodeAimMaximumRate", be_f32{0.05f}};
// Compared with a dot product: for unit vectors 0.5 is the cosine of 60 degrees, so raising the
// value narrows the cone.
ImageConstant<be_f32> kNodeTrackingConeLimit{"NodeTrackingConeLimit", be_f32{0.5f}};
// A share of 0.1 per frame leaves 0.9 of the lag, so about 35 percent remains after ten frames.
ImageConstant<be_f32> kNodeTrackingFollowRate{"NodeTrackingFollowRate", be_f32{0.1f}};
ImageConstant<be_f32> kNodeLauncherReArm{"NodeLauncherReArm", be_f32{45.0f}};
ImageConstant<be_f32> kNodeFrameValueScale{"NodeFrameValueScale", be_f32{0.5f}};
ImageConstant<be_f32> kNodeBeamLength{"NodeBeamLength", be_f32{400.0f}};

// Speeds are per second and scaled to a frame. The speed ratio divides the
// craft's normal speed (20 a second) by the reference's frame share, so the
// reference is 20 x 60 for a ratio of 1; the release delay is in seconds at
// that ratio, half a second.
ImageConstant<be_f32> kNodeCarrierSpeedReference{"NodeCarrierSpeedReference", be_f32{1200.0f}};
ImageConstant<be_f32> kNodeReleaseDelayFactor{"NodeReleaseDelayFactor", be_f32{0.5f}};
ImageConstant<be_f32> kNodeChildLaunchSpeed{"NodeChildLaunchSpeed", be_f32{120.0f}};
ImageConstant<be_f32> kNodeChildLaunchTilt{"NodeChildLaunchTilt", be_f32{0.5f}};
ImageConstant<be_f32> kNodeChildFanStep{"NodeChildFanStep", be_f32{0.35f}};
// Applied per frame, so the loss compounds: after 60 frames about 16 percent of the velocity is
// left.
ImageConstant<be_f32> kNodeChildDrag{"NodeChildDrag", be_f32{0.97f}};
ImageConstant<be_f32> kNodeChildGravity{"NodeChildGravity", be_f32{72.0f}};
ImageConstant<be_f32> kNodeChildTrailOrientation{"NodeChildTrailOrientation", be_f32{1.5707964f}};
// One value serves as both the flicker's factor and its chance, so tuning either changes both.
ImageConstant<be_f32> kNodeChildTrailFlicker{"NodeChildTrailFlicker", be_f32{0.3f}};
ImageConstant<be_f32> kNodeMarkerNearLimit{"NodeMarkerNearLimit", be_f32{1.0f}};
ImageConstant<be_f32> kNodeMarkerScreenMargin{"NodeMarkerScreenMargin", be_f32{0.0f}};
ImageConstant<be_f32> kNodeMarkerEdgeAllowance{"NodeMarkerEdgeAllowance", be_f32{0.0f}};
ImageConstant<be_f32> kNodeMarkerBottomInset{"NodeMarkerBottomInset", be_f32{40.0f}};
ImageConstant<be_f32> kNodeMarkerLift{"NodeMarkerLift", be_f32{24.0f}};
ImageConstant<be_f32> kNodeMarkerPairSpacing{"NodeMarkerPairSpacing", be_f32{20.0f}};
ImageConstant<core::ImageText<16>> kPairMarkerNameA{"PairMarkerNameA", core::MakeImageText<16>("pair_a")};
ImageConstant<core::ImageText<16>> kPairMarkerExcludedNameA{"PairMarkerExcludedNameA",
                                                            core::MakeImageText<16>("pair_a_free")};
ImageConstant<core::ImageText<16>> kPairMarkerNameB{"PairMarkerNameB", core::MakeImageText<16>("pair_b")};
ImageConstant<core::ImageText<16>> kPairMarkerAlternateNameB{"PairMarkerAlternateNameB",
                                                             core::MakeImageText<16>("pair_b_alt")};
ImageConstant<core::ImageText<16>> kPairMarkerExcludedNameB{"PairMarkerExcludedNameB",
                                                            core::MakeImageText<16>("pair_b_free")};
ImageConstant<core::ImageText<16>> kStatusMarkerName{"StatusMarkerName", core::MakeImageText<16>("status")};
// At these rates the first entry shrinks from 6 to 0 in 120 frames and the second from 3 to 0 in
// 100. The spin changes have opposite signs, so the two turn against each other.
ImageConstant<std::array<ChildTrailEntry, 2>> ChildTrailTable{
    "ChildTrailTable", std::array<ChildTrailEntry, 2>{ChildTrailEntry{be_f32{6.0f}, be_f32{-0.05f}, be_f32{0.1f}},
                                                      ChildTrailEntry{be_f32{3.0f}, be_f32{-0.03f}, be_f32{-0.15f}}}};

}  // namespace korvend::nodes
