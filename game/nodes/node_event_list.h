#pragma once
// A node's timed event list: every event due by the node's time acts once,
// in list order, and the cursor moves past it. The events launch actors from
// the node's model, toggle the path spawner, the fire timer and two further
// node flags, set the part angles, the next launch's values, the trigger
// range and the chain object's scale, and start an objective slot.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Types 7 to 10 read their parameter word as a float, 11 and 13 copy it
// unchanged, 15 converts it as a signed integer; types above 15 are passed
// over. The last type-14 key of the walk starts its objective slot once the
// walk ends (key -1 starts none).
void RunNodeEventList(Task7Node& node);

}  // namespace korvend::nodes
