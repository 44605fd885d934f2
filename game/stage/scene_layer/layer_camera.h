#pragma once
// The scene layer's camera: picks the current camera, evaluates it at the
// channel time into the layer's view, keeps copies of the view's matrices,
// adds a second camera's roll, steers the main view when the mode asks and
// flags a camera cut when the view jumps.

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

void UpdateLayerCamera(LayerWorkPtr work);

// The first camera of the table (up to the count) with this id, 0 when none.
uint32_t FindLayerCamera(LayerWorkPtr work, int32_t id);

}  // namespace korvend::stage
