// The package check bounds the depth of a model's group tree, so the
// recursion into child groups is bounded as well.

#include "game/scene/scene_model_search.h"

#include "game/data/scene_package_records.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"

#include <string_view>

namespace korvend::scene {
namespace {

using data::AnimationLabel;
using data::ModelGroup;
using data::ModelNodeDesc;

// The test for 0 comes first, so a missing name is never read as a string.
bool NameIs(uint32_t name, std::string_view wanted) { return name != 0 && ReadGuestString(name) == wanted; }

// Returns guest addresses rather than references, so that 0 can mean not found at every level. A
// positive result ends the whole search at once, which makes the first of several equal names win.
uint32_t FindNode(uint32_t group, std::string_view name) {
  if (group == 0) return 0;
  const ModelGroup& list = *GuestRecord<ModelGroup>(group);
  for (int32_t i = 0; i < list.node_count; ++i) {
    const uint32_t address = list.nodes + static_cast<uint32_t>(i) * sizeof(ModelNodeDesc);
    const ModelNodeDesc& node = *GuestRecord<ModelNodeDesc>(address);
    if (NameIs(node.name, name)) return address;
    if (node.kind == data::kModelNodeGroup) {
      if (uint32_t found = FindNode(node.child, name)) return found;
    }
  }
  return 0;
}

// Walks like FindNode but compares label names and never the node's own name. All labels of a node
// are tried before its child group, and a node with a label count of 0 still has its child group
// searched.
uint32_t FindMarker(uint32_t group, std::string_view name) {
  if (group == 0) return 0;
  const ModelGroup& list = *GuestRecord<ModelGroup>(group);
  for (int32_t i = 0; i < list.node_count; ++i) {
    const ModelNodeDesc& node = GuestRecord<ModelNodeDesc>(list.nodes)[i];
    for (int32_t k = 0; k < node.label_count; ++k) {
      const uint32_t label = node.labels + static_cast<uint32_t>(k) * sizeof(AnimationLabel);
      if (NameIs(GuestRecord<AnimationLabel>(label)->name, name)) return label;
    }
    if (node.kind == data::kModelNodeGroup) {
      if (uint32_t found = FindMarker(node.child, name)) return found;
    }
  }
  return 0;
}

}  // namespace

uint32_t FindModelNodeByName(uint32_t group, uint32_t name) {
  // The wanted name is read once here, and the recursion passes it down unchanged.
  return name == 0 ? 0 : FindNode(group, ReadGuestString(name));
}

uint32_t FindModelMarkerByName(uint32_t group, uint32_t name) {
  return name == 0 ? 0 : FindMarker(group, ReadGuestString(name));
}

}  // namespace korvend::scene
