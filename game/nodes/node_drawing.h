#pragma once
// A node on screen: its model instance under its world matrix inside the
// node's own light context, a flying child's two trail quads, and its scene
// objects.

#include <cstdint>

namespace korvend::nodes {

// 0x821BAE90: the node record at that address, when it is in use and
// active.
void DrawNode(uint32_t node);
// 1 when the node manager's switch value differs from the base value (or
// either is NaN). Nothing sets the switch: 0.
uint32_t IsNodeManagerSwitchSet();

}  // namespace korvend::nodes
