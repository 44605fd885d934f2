/*
 * Chooses targets for aimed shots and keeps each node's shot count, quota and kNodeFullyLocked
 * flag in step. The two list functions walk the locked nodes through ForEachListed, while the
 * other two resolve an id through FindTask7NodeById.
 */
#include "game/nodes/pending_targets.h"

#include "game/nodes/node_lookup.h"

#include <limits>

namespace korvend::nodes {
namespace {

// Calls fn on every non-null entry of the locked-node list.
template <typename Fn>
void ForEachListed(const NodeManagerWork& w, Fn fn) {
  // The second bound stops a count above kLockedNodeListSize from reading past the array.
  for (int32_t i = 0; i < w.locked_node_count && i < kLockedNodeListSize; ++i) {
    if (w.locked_node_list[i] != 0u) fn(*GuestRecord<Task7Node>(w.locked_node_list[i]));
  }
}

}  // namespace

int32_t NextPendingTarget() {
  const NodeManagerWork* w = FindTask7();
  if (w == nullptr || w->locked_node_count <= 0) return -1;
  int32_t best = std::numeric_limits<int32_t>::max();
  const Task7Node* chosen = nullptr;
  ForEachListed(*w, [&](const Task7Node& n) {
    if (!(n.aimed_shot_count < n.aimed_shot_limit) || best < n.selection_value) return;
    best = n.selection_value;
    chosen = &n;
  });
  return chosen != nullptr ? static_cast<int32_t>(chosen->id) : -1;
}

int32_t DropPendingLocks() {
  const NodeManagerWork* w = FindTask7();
  if (w == nullptr || w->locked_node_count <= 0) return 0;
  int32_t changed = 0;
  ForEachListed(*w, [&](Task7Node& n) {
    if ((n.flags & kNodeFullyLocked) != 0u) return;
    // A node with 2 of 5 shots aimed ends with a quota of 2, so NextPendingTarget passes over it.
    n.aimed_shot_limit = static_cast<int32_t>(n.aimed_shot_count);
    ++changed;
  });
  return changed;
}

uint32_t IsTargetNodeMarked(int32_t node_id) {
  const Task7Node* n = FindTask7NodeById(node_id);
  return n != nullptr && (n->flags & kNodeFrameRelative) != 0u ? 1u : 0u;
}

void AdjustTask7NodeCounter(int32_t node_id, int32_t up) {
  Task7Node* n = FindTask7NodeById(node_id);
  if (n == nullptr) return;
  // Only the low byte of `up` decides, so 0x100 counts as zero.
  if ((up & 0xFF) != 0) {
    if (n->aimed_shot_count < n->aimed_shot_limit) n->aimed_shot_count = n->aimed_shot_count + 1;
    if (n->aimed_shot_count == n->aimed_shot_limit) n->flags = n->flags | kNodeFullyLocked;
    return;
  }
  // Both fall together, which keeps the number of shots left: 3 of 5 becomes 2 of 4.
  if (n->aimed_shot_count > 0) {
    n->aimed_shot_count = n->aimed_shot_count - 1;
    n->aimed_shot_limit = n->aimed_shot_limit - 1;
  }
  if (n->aimed_shot_count != n->aimed_shot_limit) n->flags = n->flags & ~kNodeFullyLocked;
}

}  // namespace korvend::nodes
