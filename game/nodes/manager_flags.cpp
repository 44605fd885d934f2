/*
 * Each call looks the live work record up again, and the setters read and rewrite the whole flag
 * word, so the other status bits survive; without a record the tests answer 0 and nothing is
 * written.
 */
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
  if (NodeManagerWork* w = FindNodeManagerWork()) w->manager_flags = w->manager_flags | kForceComplete;
}

int32_t SetTask7Flag100(uint8_t on) {
  NodeManagerWork* w = FindNodeManagerWork();
  if (w == nullptr) return 0;
  w->manager_flags = on != 0 ? w->manager_flags | kHoldCompletion : w->manager_flags & ~kHoldCompletion;
  return 1;
}

}  // namespace korvend::nodes
