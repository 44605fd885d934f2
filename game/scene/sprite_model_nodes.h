#pragma once
// Lookups in a sprite model's node lists.

#include "game/scene/model_instance_types.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

// The node of `node_id` in the model's draw-mode-0 list; null for a null
// model, one without that list, or no such node before the end marker.
const SpriteModelNode* FindSpriteModelNode(GuestPtr<SpriteModel> model, uint32_t node_id);

}  // namespace korvend::scene
