#pragma once
// Searches of a model element's node tree, depth-first in pre-order, by
// plain byte comparison of the nodes' record names.

#include "game/stage/scene_layer/scene_layer_work.h"

#include <cstdint>
#include <vector>

namespace korvend::stage {

// The first node whose name ends with the `length` bytes of `suffix`; 0 when
// none.
uint32_t FindModelNodeBySuffix(GuestPtr<ModelTreeNode> node, uint32_t suffix, int32_t length);
// The first node whose name equals `name` and, for a non-zero mask, whose
// record flags share a bit with it; 0 when none.
uint32_t FindModelNodeByName(GuestPtr<ModelTreeNode> node, uint32_t name, uint32_t mask);
// Every node whose name equals `name`, in the order FindModelNodeByName
// visits them, so that its answer for any mask is the first of these whose
// flags share a bit with it. False, and `out` incomplete, for a tree that
// search would read past (a node without a record, or children counted but
// not laid out).
bool CollectModelNodesByName(GuestPtr<ModelTreeNode> node, uint32_t name, std::vector<uint32_t>& out);

}  // namespace korvend::stage
