// Animation labels by name. Slots outside the bank module resolve no model,
// so an id with a slot above 10 finds no label instead of reading past it.

#include "game/scene/scene_bank.h"
#include "game/scene/scene_model_search.h"
#include "game/scene/scene_object_animation.h"

#include <cstring>

namespace korvend::scene {

uint32_t FindNodeLabel(uint32_t node, uint32_t name) {
  const data::ModelNodeDesc& desc = *GuestRecord<data::ModelNodeDesc>(node);
  if (desc.kind == data::kModelNodeGroup) {
    if (const uint32_t found = FindModelMarkerByName(desc.child, name)) return found;
  }
  const int32_t count = desc.label_count;
  const data::AnimationLabel* labels = GuestRecord<data::AnimationLabel>(desc.labels);
  const char* wanted = GuestRecord<char>(name);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t label_name = labels[i].name;
    if (label_name != 0 && std::strcmp(GuestRecord<char>(label_name), wanted) == 0) {
      return desc.labels + 8u * static_cast<uint32_t>(i);
    }
  }
  return 0;
}

uint32_t FindAnimationLabel(uint32_t model_id, uint32_t node, uint32_t name) {
  const uint32_t root = GetModelRootGroup(ResolveModelId(model_id));
  if (root == 0) return 0;
  return node ? FindNodeLabel(node, name) : FindModelMarkerByName(root, name);
}

}  // namespace korvend::scene
