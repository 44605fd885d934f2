#pragma once
// The node manager's (task 7's) node vectors that the actors aim with: a
// node's position, its current attachment point and its angles.
//
// Built only as far as those callers need: task 7 does not exist yet, so no
// node is found (out unchanged) unless a test sets one.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>

namespace korvend::nodes {

// Node `node_id`'s position into out (when given); 1, or 0 with out
// unchanged when there is no such node.
int32_t GetTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out);
// The node's current attachment point when it has one, else its position;
// 1, or 0 with out unchanged when there is no such node.
int32_t EvalTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out);
// The node's angles (its second vector) into out; out unchanged without
// the node.
void GetTask7NodeAngles(int32_t node_id, GuestPtr<be_f32> out);

using NodeVector = std::array<float, 3>;
// Makes node `node_id` known with these vectors; `attached` says whether it
// has a current attachment point (`point`).
void SetTask7NodeVectors(int32_t node_id, const NodeVector& position, const NodeVector& angles, bool attached,
                         const NodeVector& point);
void ClearTask7NodeVectors();

}  // namespace korvend::nodes
