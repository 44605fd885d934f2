#pragma once
// What the launchers ask of the node manager (task 7) about the nodes the
// player has locked on.
//
// Built only as far as those callers need: task 7 keeps no locks yet, so the
// pending targets are the ones a test sets. A set target stays pending until
// AdjustTask7NodeCounter has given it a shot (mode 1 raises its assigned
// count, mode 0 lowers it); DropPendingLocks forgets them all; no node is
// marked unless a test marks it.

#include <cstdint>
#include <vector>

namespace korvend::nodes {

// The next locked node still without a shot, -1 for none.
int32_t NextPendingTarget();
// Drops every lock not yet given a shot; answers 0.
int32_t DropPendingLocks();
// 1 when node `node_id` carries the marked flag, else 0.
uint32_t IsTargetNodeMarked(int32_t node_id);

void SetPendingTargets(const std::vector<int32_t>& node_ids);
void SetTargetNodeMarked(int32_t node_id, bool marked);
uint32_t DropPendingLocksCount();
void ClearPendingTargets();

}  // namespace korvend::nodes
