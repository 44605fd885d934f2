#pragma once
// The per-frame update of one active node: its motion driver (the
// player-relative update, or placement, culling, transform and push-out),
// its kind's routine or the flag-driven steps, its pass-by and looping
// cues, and the release of its one-shot voice.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// The motion driver's result, 0 when the culling finished the node; the
// node pass retires a node whose low byte is 0.
uint32_t UpdateNode(Task7Node& node);

// The trigger range (the node's own when above zero, else `fallback`):
// while it exceeds the reference distance, `inRangeTime` is stamped with
// the node's age after this frame and the answer is true.
bool StampTriggerRange(Task7Node& node, float fallback);

}  // namespace korvend::nodes
