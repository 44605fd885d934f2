#pragma once
// The layer's eight screen fades, advanced in the update and drawn as
// full-screen items, and the layer's own screen-effect request.

#include "game/stage/scene_layer/scene_layer_elements.h"

namespace korvend::stage {

// The kind-5 request the layer posts every frame its request byte is set.
inline constexpr int32_t kLayerScreenEffectKind = 5;

// UpdateScreenFadeSlots is declared with the run step's routines.
void DrawScreenFadeSlots(LayerWorkPtr work);
// The colour word of a fade of `mode` at `ratio`; false for a mode that
// draws nothing.
bool ScreenFadeColour(int32_t mode, float ratio, uint32_t& colour);

}  // namespace korvend::stage
