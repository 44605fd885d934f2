#pragma once
// What a node's drawing and sounds use this frame: its display scale (the
// stage's distance fade or the kind rules of stages 9 and 16, the detail
// level's enlargement and the grow-in), its detail level and its world
// matrix, all rebuilt from scratch on each call.

#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

void UpdateNodeTransform(Task7Node& node);
// Entry `index` (clamped into 0..9) of the current stage's fade table; null
// when the stage has none.
const StageFadeEntry* GetStageFadeEntry(int32_t index);
// The fade factor at distance d from the player over a stage's ten entries.
float StageFadeFactor(const StageFadeEntry* entries, float d);

}  // namespace korvend::nodes
