#include "game/nodes/node_lookup.h"

#include "game/nodes/node_container.h"
#include "game/nodes/node_manager_task.h"

namespace korvend::nodes {

NodeManagerWork* FindTask7() {
  NodeManagerWork* work = FindNodeManagerWork();
  return work != nullptr && work->container != 0u ? work : nullptr;
}

Task7Node* FindNodeById(const NodeManagerWork& work, int32_t id) {
  Task7Node* found = nullptr;
  ForEachNode(work.container, [&](Task7Node& node) {
    if (node.id == id) found = &node;
  });
  return found;
}

Task7Node* FindTask7NodeById(int32_t id) {
  const NodeManagerWork* work = FindTask7();
  return work != nullptr ? FindNodeById(*work, id) : nullptr;
}

}  // namespace korvend::nodes
