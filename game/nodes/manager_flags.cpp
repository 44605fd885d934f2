#include "game/nodes/manager_flags.h"

#include "game/nodes/node_manager_task.h"

namespace korvend::nodes {
namespace {

uint32_t TestManagerFlag(uint32_t bit) {
  const NodeManagerWork* w = FindNodeManagerWork();
  return w != nullptr && (w->manager_flags & bit) != 0u ? 1u : 0u;
}

}  // namespace

uint32_t TestTask7Flag2() { return TestManagerFlag(kNoBlockers); }
uint32_t TestTask7Flag4() { return TestManagerFlag(kScriptComplete); }

void SetTask7Flag80() {
  NodeManagerWork* w = FindNodeManagerWork();
  if (w != nullptr) w->manager_flags = w->manager_flags | kManagerFlag80;
}

}  // namespace korvend::nodes
