#include "game/nodes/pending_targets.h"

#include "game/nodes/task7_actor_stand_ins.h"

#include <algorithm>

namespace korvend::nodes {
namespace {

std::vector<int32_t> gPending;
std::vector<int32_t> gMarked;
uint32_t gDropCount = 0;

int32_t AssignedShots(int32_t node_id) {
  int32_t n = 0;
  for (const NodeCounterAdjustment& a : Task7NodeCounterAdjustments()) {
    if (a.node_id == node_id) n += a.mode == 1 ? 1 : a.mode == 0 ? -1 : 0;
  }
  return n;
}

}  // namespace

int32_t NextPendingTarget() {
  for (const int32_t node : gPending) {
    if (AssignedShots(node) < 1) return node;
  }
  return -1;
}

int32_t DropPendingLocks() {
  ++gDropCount;
  gPending.clear();
  return 0;
}

uint32_t IsTargetNodeMarked(int32_t node_id) {
  return std::find(gMarked.begin(), gMarked.end(), node_id) != gMarked.end() ? 1u : 0u;
}

void SetPendingTargets(const std::vector<int32_t>& node_ids) { gPending = node_ids; }

void SetTargetNodeMarked(int32_t node_id, bool marked) {
  std::erase(gMarked, node_id);
  if (marked) gMarked.push_back(node_id);
}

uint32_t DropPendingLocksCount() { return gDropCount; }

void ClearPendingTargets() {
  gPending.clear();
  gMarked.clear();
  gDropCount = 0;
}

}  // namespace korvend::nodes
