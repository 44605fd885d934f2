/*
 * Allocates, fills and frees a rig: one header and one node array, linked into a tree by pointers
 * into that array. Building takes two passes, the first copying the descriptions and linking
 * children, the second demoting solved nodes whose chain is incomplete. That second pass is what
 * lets the orientation solver follow first children without checks of its own.
 */
#include "game/figures/pose/pose_rig.h"

#include "game/figures/image_constants_pose.h"
#include "game/ui/game_memory.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {
namespace {

void BuildNode(PoseRig& rig, PoseRigNode* nodes, int32_t count, int32_t i) {
  const PoseNodeDesc& d = GuestRecord<const PoseNodeDesc>(rig.node_descs)[i];
  PoseRigNode& node = nodes[i];
  node.index = static_cast<uint32_t>(i);
  node.id = d.id.get();
  node.kind = d.kind;
  node.form = d.form;
  node.clear_rotation = d.clear_rotation;
  // Key counts stay at the zero of the fresh array, so the node evaluates to these rest values
  // until an animation is bound.
  for (uint32_t k = 0; k < kPoseChannelsPerNode; ++k) node.channels[k].rest_value = d.rest_values[k].get();
  uint32_t kept = 0, outside = 0, beyond = 0;
  for (uint32_t j = 0; j < d.child_count; ++j) {
    const uint16_t child = d.child_indices[j];
    // The range is tested before the capacity, so a bad index never takes a slot: 18 entries with
    // one out of range keep 16, with 1 outside and 1 beyond.
    if (child >= count) {
      ++outside;
    } else if (kept == kPoseChildCapacity) {
      ++beyond;
    } else {
      // The child may not be filled in yet, but its address in the array is already fixed.
      node.children[kept++] = GuestPtrTo(&nodes[child]);
    }
  }
  node.child_count = static_cast<uint8_t>(kept);
  if (outside + beyond == 0) return;
  VELA_LOG("figures", spdlog::level::warn,
           "pose rig 0x{:08X}: node {} keeps {} of its {} children ({} outside nodes 0..{}, {} beyond 16)",
           GuestPtrTo(&rig).address(), i, kept, d.child_count, outside, count - 1, beyond);
}

// The first child of each link the node's form needs: 1 below an aim node,
// 2 below a two-bone node; 0 for another form.
uint32_t ChainLength(uint8_t form) {
  if (form == kPoseFormAim) return 2;
  if (form == kPoseFormTwoBone) return 3;
  return 0;
}

bool HasWholeChain(const PoseRigNode& node) {
  const uint32_t links = ChainLength(node.form);
  if (links == 0) return false;
  const PoseRigNode* at = &node;
  // Tests the same first children that the solver later dereferences. The link count bounds the
  // loop, so a cyclic child list ends too.
  for (uint32_t i = 0; i < links; ++i) {
    if (at->child_count == 0) return false;
    at = at->children[0].get();
  }
  return true;
}

// A kind-2 node that cannot be solved is posed by its own channels.
void DemoteUnsolvableNodes(PoseRig& rig, PoseRigNode* nodes, int32_t count) {
  int32_t demoted = 0, first = -1;
  for (int32_t i = 0; i < count; ++i) {
    PoseRigNode& node = nodes[i];
    // The chain test reads forms and child counts, not kinds, so demoting one node cannot change
    // the result for another.
    if (node.kind != kPoseNodeSolved || HasWholeChain(node)) continue;
    if (first < 0) first = i;
    ++demoted;
    node.kind = kPoseNodeChannels;
  }
  if (demoted == 0) return;
  VELA_LOG("figures", spdlog::level::warn,
           "pose rig 0x{:08X}: {} solved node(s) (first node {}, form {}) lack an aim or two-bone chain; posed by "
           "their own channels",
           GuestPtrTo(&rig).address(), demoted, first, nodes[first].form);
}

}  // namespace

uint32_t CreatePoseRig(uint32_t owner, GuestPtr<PoseRigDesc> desc) {
  const int32_t count = desc->node_count;
  if (count <= 0) {
    VELA_LOG("figures", spdlog::level::warn, "pose rig description 0x{:08X} has {} nodes; a rig needs one",
             desc.address(), count);
    return 0;
  }
  const uint32_t tag = kPoseRigAllocTag.address();
  const uint32_t header = ui::AllocGameMemoryZeroed(static_cast<int32_t>(sizeof(PoseRig)), tag);
  if (header == 0) return 0;
  PoseRig& rig = *GuestRecord<PoseRig>(header);
  rig.desc_word = desc->desc_word.get();
  rig.node_count = static_cast<int16_t>(count);
  rig.node_descs = desc->nodes.address();
  rig.owner = owner;
  // The count is at most 32767, and that many 716-byte nodes take about 23.5 million bytes, so the
  // product fits 32 bits.
  const uint32_t nodes = ui::AllocGameMemoryZeroed(count * static_cast<int32_t>(sizeof(PoseRigNode)), tag);
  if (nodes == 0) {
    ui::FreeGameMemory(header);
    return 0;
  }
  rig.nodes = GuestPtr<PoseRigNode>(nodes);
  // The build reads node_count and node_descs from the header, so both are set before this call.
  BuildPoseRigNodes(rig, rig.nodes);
  return header;
}

void BuildPoseRigNodes(PoseRig& rig, GuestPtr<PoseRigNode> nodes) {
  const int32_t count = rig.node_count;
  if (count <= 0) return;
  // Linking has to finish for the whole array before the chain test: a chain may run through
  // higher indices, whose child counts would still be 0.
  for (int32_t i = 0; i < count; ++i) BuildNode(rig, nodes.get(), count, i);
  DemoteUnsolvableNodes(rig, nodes.get(), count);
}

uint32_t DestroyPoseRig(GuestPtr<PoseRig> rig) {
  if (!rig) return 0;
  if (rig->nodes) {
    // The array's address lives in the header, so the array is freed first. Children point into it
    // and need no frees of their own.
    ui::FreeGameMemory(rig->nodes.address());
    rig->nodes = GuestPtr<PoseRigNode>();
  }
  ui::FreeGameMemory(rig.address());
  return 1;
}

}  // namespace korvend::figures
