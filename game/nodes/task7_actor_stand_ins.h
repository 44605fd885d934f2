#pragma once
// What the actor pool asks of the node manager (task 7).
//
// Built only as far as that caller needs: task 7 does not exist yet, so no
// node is found unless a test sets one, the ratio is 1, and the counter
// adjustments are kept (the last 256) for the tests to read.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <vector>

namespace korvend::nodes {

// Lowers the counters of node `node_id` (mode 0) when one of its actors goes.
void AdjustTask7NodeCounter(int32_t node_id, int32_t mode);
// Node `node_id`'s secondary vector into out; 1, or 0 with out unchanged
// when there is no such node.
int32_t GetTask7NodeSecondary(int32_t node_id, GuestPtr<be_f32> out);
// The node manager's ratio; 1 until a test sets it.
float GetTask7RatioValue();

struct NodeCounterAdjustment {
  int32_t node_id;
  int32_t mode;
  bool operator==(const NodeCounterAdjustment&) const = default;
};
const std::vector<NodeCounterAdjustment>& Task7NodeCounterAdjustments();
void SetTask7NodeSecondary(int32_t node_id, float x, float y, float z);
void SetTask7RatioValue(float ratio);
void ClearTask7ActorStandIns();

}  // namespace korvend::nodes
