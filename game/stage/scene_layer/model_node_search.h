#pragma once
// Searches of a model element's node tree, depth-first in pre-order, by
// plain byte comparison of the nodes' record names.

#include "game/stage/scene_layer/scene_layer_work.h"

#include <cstdint>

namespace korvend::stage {

// The first node whose name ends with the `length` bytes of `suffix`; 0 when
// none.
uint32_t FindModelNodeBySuffix(GuestPtr<ModelTreeNode> node, uint32_t suffix, int32_t length);
// The first node whose name equals `name` and, for a non-zero mask, whose
// record flags share a bit with it; 0 when none.
uint32_t FindModelNodeByName(GuestPtr<ModelTreeNode> node, uint32_t name, uint32_t mask);

}  // namespace korvend::stage
