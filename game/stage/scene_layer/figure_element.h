#pragma once
// A figure element's per-frame update: the figure's step and shown bits,
// its anchor point, its hide group, and its placement from the chain of
// transform nodes (channels written back into the scene's node records).

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

// Figure element object flags.
inline constexpr uint32_t kFigureObjectShown = 0x1;
// Set once a bad model-node reference of the chain has been reported.
inline constexpr uint32_t kFigureBadReferenceLogged = 0x100;

void UpdateFigureElement(LayerWorkPtr work, GuestPtr<SceneElement> element);

}  // namespace korvend::stage
