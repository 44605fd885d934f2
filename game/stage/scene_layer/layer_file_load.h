#pragma once
// The scene's data file: loaded through the layer's load request, checked
// on the loaded bytes and converted in place.

#include "game/stage/scene_layer/scene_layer_work.h"

#include <cstdint>

namespace korvend::stage {

// 0 when the file was loaded and converted, the data pointer in the work
// record; -1 when the mode names no file, the load brought no data or the
// check refused the file (the last two logged).
int32_t LoadSceneLayerData(LayerWorkPtr work);

}  // namespace korvend::stage
