#pragma once
// Name searches over a loaded model's group tree: depth first, pre-order, in
// array order (a node before its child group, which comes before the node's
// next sibling). Names compare byte for byte up to the terminator; a name
// word of 0 never matches, and a name argument of 0 finds nothing.

#include <cstdint>

namespace korvend::scene {

// The first ModelNodeDesc named `name` in `group` or below it, or 0.
uint32_t FindModelNodeByName(uint32_t group, uint32_t name);
// The first AnimationLabel named `name`: each node's own labels, then its
// child group's, in the order above; or 0.
uint32_t FindModelMarkerByName(uint32_t group, uint32_t name);

}  // namespace korvend::scene
