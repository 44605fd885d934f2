#pragma once
// A node with a model is solid against the player: when the player's
// contact sphere touches its collision model, the node moves out along
// the contact normal.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// 1 when the player's contact sphere overlaps the node's bounding sphere
// (touched or not), else 0. A push rebuilds the transform and stops the
// damping (flag 0x200).
uint32_t PushNodeFromPlayer(Task7Node& node);

}  // namespace korvend::nodes
