/*
 * Linear search of a guest list that carries no length, so the end marker is what stops the walk;
 * the first match wins.
 */
#include "game/scene/sprite_model_nodes.h"

namespace korvend::scene {

const SpriteModelNode* FindSpriteModelNode(GuestPtr<SpriteModel> model, uint32_t node_id) {
  if (!model || model->lists[0] == 0u) return nullptr;
  for (const SpriteModelNode* node = GuestRecord<SpriteModelNode>(model->lists[0]);
       node->element != kSpriteModelNodeListEnd; ++node) {
    if (node->node_id == node_id) return node;
  }
  return nullptr;
}

}  // namespace korvend::scene
