#pragma once
// A marker element: a two-dimensional scene object kept on the screen
// projection of the element's anchor for the lifetime its timeline asked.

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

void UpdateMarkerElement(LayerWorkPtr work, GuestPtr<SceneElement> element);

}  // namespace korvend::stage
