#pragma once
// The mount frame of node 49: the owner's matrix carried through node 49 of
// the instance's sprite model and then through the owner's own override of
// that node. Emitters fire from it and the camera-facing type draws at it.

#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr uint32_t kMountNodeId = 49;
// An owner list without its end marker is not read past this many records.
inline constexpr int32_t kOwnerOverrideLimit = 256;

// Both halves of the mount, or null where a search failed.
struct MountNodes {
  GuestPtr<NodeOverride> override_record;  // node id 49 in the owner's list
  GuestPtr<SpriteModelNode> model_node;    // node id 49 in draw mode 0's list
  bool Found() const { return override_record && model_node; }
};

// Searches the override list (ended by a negative node id, 0 = none) and the
// model's draw-mode-0 node list (null model or list = none) for node 49.
MountNodes FindMountNodes(GuestPtr<NodeOverride> overrides, GuestPtr<SpriteModel> model);

// Post-multiplies the matrix-stack top by the mount transforms when both
// searches succeed and answers whether they did; otherwise the top is left
// unchanged. The caller pushes the owner matrix first.
bool ApplyMountMatrix(GuestPtr<NodeOverride> overrides, GuestPtr<SpriteModel> model);

}  // namespace korvend::scene
