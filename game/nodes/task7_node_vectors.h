#pragma once
// The vectors of task 7's nodes that the actors aim with, by node id: the
// position, the rotation, the current attachment point and the secondary
// vector. Each answers 0 with out unchanged without task 7 or the node.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

// `position` into out (when given); 1.
int32_t GetTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out);
// `rotation` into out (when given); 1.
int32_t GetTask7NodeAngles(int32_t node_id, GuestPtr<be_f32> out);
// The node's current attachment point: so far its position (the aim point
// and path queries come later); 1.
int32_t EvalTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out);
// `secondaryVector` into out (when given); 1. So far nothing moves it.
int32_t GetTask7NodeSecondary(int32_t node_id, GuestPtr<be_f32> out);

}  // namespace korvend::nodes
