#pragma once
// The scene effects a timeline event spawns into the layer's 64 effect
// records: the record takes the kind, the reference point and the lifetime
// and the kind's effect objects are made at the point.

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

// Event type 8 (kind param 0, point param 4, lifetime the event's value),
// with the layer's base matrix on the matrix stack's top. A full table or a
// kind outside the table takes nothing.
void SpawnSceneEffect(LayerWorkPtr work, uint32_t element, uint32_t event);

}  // namespace korvend::stage
