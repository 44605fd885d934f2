/*
 * Finds a node's partner by link id and stores opposite offsets in the two.
 */
#include "game/nodes/node_pairing.h"

#include "game/nodes/node_container.h"
#include "game/nodes/node_kinds.h"

namespace korvend::nodes {

void LinkNodePair(NodeManagerWork* work, Task7Node& node) {
  const int32_t target = node.link_target_id;
  if (target == 0) return;
  if (TestNodeKindFlags(node.kind, kKindPaired) == 0) return;
  if (work == nullptr) return;
  Task7Node* partner = nullptr;
  ForEachNode(work->container, [&](Task7Node& n) {
    if (n.link_id == target) partner = &n;
  });
  if (partner == nullptr) return;
  float p[3];
  float q[3];
  // With the node at x 10 and its partner at x 25, the partner stores -15 and the node 15; a node
  // paired with itself stores zeros.
  for (int i = 0; i < 3; ++i) {
    p[i] = node.position[i];
    q[i] = partner->position[i];
  }
  for (int i = 0; i < 3; ++i) partner->pair_offset[i] = p[i] - q[i];
  for (int i = 0; i < 3; ++i) node.pair_offset[i] = q[i] - p[i];
}

}  // namespace korvend::nodes
