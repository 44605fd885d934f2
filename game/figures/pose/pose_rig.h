#pragma once
// A pose rig's life: built from a rig description into a header and a node
// tree, bound to one animation after another, solved on the matrix stack at
// a time each frame (every node's pose matrix stored in the node), destroyed.

#include "game/figures/pose/pose_records.h"

#include <cstdint>

namespace korvend::figures {

// Deeper walks stop there, within the matrix stack's room.
inline constexpr uint32_t kPoseWalkDepthLimit = 64;
// The 16-bit header value binding stores beside the bind word.
inline constexpr uint16_t kPoseRigFrameRate = 60;

// The rig of a description, or 0 when either allocation fails (nothing then
// stays allocated) or the description has no node.
uint32_t CreatePoseRig(uint32_t owner, GuestPtr<PoseRigDesc> desc);
// Fills the zeroed node array from the rig's node descriptions. At most 16
// children are kept and an index outside the rig is skipped; a kind-2 node
// whose form is neither aim nor two-bone, or whose chain is shorter than its
// form, is posed as kind 0. Both are logged.
void BuildPoseRigNodes(PoseRig& rig, GuestPtr<PoseRigNode> nodes);
// From the identity, the walk of node 0 with the rig's flags and skip word,
// at most the rig's node count of steps.
void SolvePoseTree(GuestPtr<PoseRig> rig, float t);
// Walks the node and its subtree, each node before its children. A walk
// deeper than kPoseWalkDepthLimit or longer than step_limit nodes (a tree
// steps each node once: more means a cyclic or shared child list) is logged
// and stops.
void WalkPoseTree(PoseRigNode& node, uint16_t anim_flags, uint32_t skip_word, float t, uint32_t step_limit);
// Binds the animation: 0 for no rig, else 1.
uint32_t UpdatePoseRig(GuestPtr<PoseRig> rig, GuestPtr<PoseAnimation> animation);
// Starts the nine channels of every node from the bound list and stream.
void BindPoseChannels(PoseRig& rig, GuestPtr<PoseRigNode> nodes);
// Frees the node array (when there is one) and the header: 0 for no rig, else 1.
uint32_t DestroyPoseRig(GuestPtr<PoseRig> rig);

}  // namespace korvend::figures
