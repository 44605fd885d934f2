/*
 * Finds task 7's nodes by id: the live work area first, then its list, with null or 0 when either
 * step fails. Returned pointers lead into the list's own elements, so they must not outlast the
 * node.
 */
#include "game/nodes/node_lookup.h"

#include "game/nodes/node_container.h"
#include "game/nodes/node_manager_task.h"

namespace korvend::nodes {

NodeManagerWork* FindTask7() {
  NodeManagerWork* work = FindNodeManagerWork();
  return work != nullptr && work->container != 0u ? work : nullptr;
}

// The last match of the list is the first one walking back from its end.
Task7Node* FindNodeById(const NodeManagerWork& work, int32_t id) {
  const uint32_t sentinel = SentinelOf(work.container);
  // The list is circular through its sentinel, so an empty one ends the loop at once.
  for (uint32_t e = ElementAt(sentinel).prev; e != sentinel; e = ElementAt(e).prev) {
    Task7Node& node = ElementAt(e).record;
    if (node.id == id) return &node;
  }
  return nullptr;
}

Task7Node* FindTask7NodeById(int32_t id) {
  const NodeManagerWork* work = FindTask7();
  return work != nullptr ? FindNodeById(*work, id) : nullptr;
}

int32_t CopyTask7NodeVector(int32_t id, const be_f32 (Task7Node::*field)[3], GuestPtr<be_f32> out) {
  const Task7Node* n = FindTask7NodeById(id);
  if (n == nullptr) return 0;
  // A null out still answers 1, so the call can serve as a plain existence test.
  if (out) {
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>((n->*field)[i]);
  }
  return 1;
}

}  // namespace korvend::nodes
