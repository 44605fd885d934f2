#pragma once
// How the accessors reach task 7 and its nodes: the live task found by its
// id, and a node by id (the whole list is walked and the last match kept).

#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

// The live task 7's work area once its init has run (it has a node list);
// null otherwise.
NodeManagerWork* FindTask7();
// The last node of the list whose id is `id`, or null.
Task7Node* FindNodeById(const NodeManagerWork& work, int32_t id);
// Both steps: null without task 7 or the node.
Task7Node* FindTask7NodeById(int32_t id);
// The node's vector `field` into out (when given); 1, or 0 with out
// unchanged without task 7 or the node.
int32_t CopyTask7NodeVector(int32_t id, const be_f32 (Task7Node::*field)[3], GuestPtr<be_f32> out);

}  // namespace korvend::nodes
