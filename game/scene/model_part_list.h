#pragma once
// The node walk of a sprite model: each node of a pre-order SpriteModelNode
// list pushes a matrix, takes its own placement and its override, draws one
// sprite element under it and pops as far as the tree closes there.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

struct SpriteModelNode;
struct NodeOverride;

// Walks the list at `nodes` (null draws nothing) with the 65-entry override
// table at `overrides` (null: no override, hiding or node level) and the
// model's level. A level below one draws every node translucent with it; a
// node hidden by its override hides itself and every node below it.
void DrawModelPartList(GuestPtr<SpriteModelNode> nodes, GuestPtr<NodeOverride> overrides, float level);

}  // namespace korvend::scene
