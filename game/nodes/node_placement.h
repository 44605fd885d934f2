#pragma once
// Where a node stands this frame: fixed nodes at their placement (shifted
// by the frame origin, raised by the pool's view height), animated nodes
// along their sprite-animation track around an anchor carried through the
// stage frame and drifting with stage reference point 0.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// 0 when the node's track had ended (not looping) before this frame's
// advance, else 1; every step runs either way.
uint32_t UpdateNodePlacement(Task7Node& node);
// The node manager's drift scale of descriptor flag 0x200 (nothing sets it:
// the base value).
float GetNodeManagerFloat();

}  // namespace korvend::nodes
