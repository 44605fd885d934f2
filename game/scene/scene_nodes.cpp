// The package check bounds the depth of a model's group tree, so the
// recursions below, which only descend into children and walk sibling chains
// in loops, stay within it.

#include "game/scene/scene_nodes.h"

#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_nodes.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_model_search.h"
#include "game/scene/scene_object_animation.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::scene {
namespace {

using data::ModelGroup;
using data::ModelNodeDesc;

constexpr uint32_t kSceneNodeSize = sizeof(SceneNode);

// Only the low byte of the switch counts: 1 sets the flag, while 0x100 clears it.
void SetFlag(SceneNode& node, uint32_t flag, uint32_t on) {
  node.flags = (on & 0xFF) != 0 ? node.flags | flag : node.flags & ~flag;
}

// Lays nodes out from the last array entry to the first, so sibling chains, and with them the
// drawing order, run opposite to the model's array. The counter is shared by the whole recursion,
// and a node's descendants directly follow it. For entries A and B, where B is a group holding C,
// the buffer gets B at 0, C at 1 and A at 2.
void BuildNodes(uint32_t group, uint32_t parent, uint32_t buffer, int32_t& counter) {
  if (group == 0) return;
  const ModelGroup& list = *GuestRecord<ModelGroup>(group);
  SceneNode* previous = nullptr;
  // A count that is not positive is an empty list (the package check's reading).
  for (int64_t i = int64_t{list.node_count} - 1; i >= 0; --i) {
    const uint32_t desc = list.nodes + static_cast<uint32_t>(i) * sizeof(ModelNodeDesc);
    const ModelNodeDesc& record = *GuestRecord<ModelNodeDesc>(desc);
    const uint32_t address = buffer + static_cast<uint32_t>(counter) * kSceneNodeSize;
    SceneNode& node = *GuestRecord<SceneNode>(address);
    node.flags = (record.flags & 0x3) != 0 ? kSceneNodeFromModel : 0;
    node.desc = GuestPtr<ModelNodeDesc>(desc);
    node.index = counter;
    node.parent = GuestPtr<SceneNode>(parent);
    node.first_child = GuestPtr<SceneNode>(0);
    node.next_sibling = GuestPtr<SceneNode>(0);
    ++counter;
    if (parent != 0) {
      SceneNode& up = *GuestRecord<SceneNode>(parent);
      // Only the first node built for a parent becomes its first child; later ones are reached
      // through next_sibling.
      if (!up.first_child) up.first_child = GuestPtr<SceneNode>(address);
    }
    if (previous != nullptr) previous->next_sibling = GuestPtr<SceneNode>(address);
    previous = &node;
    if (record.kind == data::kModelNodeGroup) BuildNodes(record.child, address, buffer, counter);
  }
}

// The object a handle holds, nullptr for an empty handle.
SceneObject* HeldObject(SceneHandlePtr handle) {
  const SceneObjectHandle object = *handle;
  return object ? object.get() : nullptr;
}

SceneNode* NodeOf(const SceneObject& object, uint32_t desc) {
  // The buffer's first node is the head of the root chain, so a search from there reaches every
  // node.
  const uint32_t node = FindSceneNodeByRecord(object.node_buffer.address(), desc);
  return node != 0 ? GuestRecord<SceneNode>(node) : nullptr;
}

void SetNodeFlag(SceneHandlePtr handle, uint32_t desc, uint32_t on, bool subtree) {
  SceneObject* object = HeldObject(handle);
  if (object == nullptr) return;
  // A record of 0 stands for all nodes of the object, so the subtree setting makes no difference
  // here.
  if (desc == 0) {
    if (!object->node_buffer) return;
    SceneNode* nodes = object->node_buffer.get();
    for (int32_t i = 0; i < object->node_count; ++i) SetFlag(nodes[i], kSceneNodeHidden, on);
    return;
  }
  SceneNode* node = NodeOf(*object, desc);
  if (node == nullptr) return;
  SetFlag(*node, kSceneNodeHidden, on);
  // The node was set above, and starting from its first child leaves its siblings untouched.
  if (subtree) SetSceneNodeChainFlag(node->first_child.address(), on);
}

}  // namespace

// Returns 0 only when the model has no root group. A failed buffer allocation still returns 1,
// with node_buffer and node_count left as they were.
int32_t BuildSceneObjectNodes(SceneObject& object, uint32_t model) {
  object.model = GuestPtr<data::SceneModel>(model);
  const uint32_t root = GetModelRootGroup(model);
  object.root_group = GuestPtr<ModelGroup>(root);
  if (root == 0) return 0;
  ApplySceneObjectSegment(object);
  const data::SceneModel& record = *GuestRecord<data::SceneModel>(model);
  // The bytes are copied as they stand, without any numeric conversion.
  std::memcpy(static_cast<void*>(&object.model_word_24), &record.object_value, sizeof(object.model_word_24));
  object.step = math::kOne->get();
  object.width = record.width;
  object.height = record.height;
  // The count sizes the buffer that BuildNodes fills without a bound check, so both must visit the
  // same nodes: every entry of a group, and the child of each group node.
  const int32_t count = CountModelNodes(root, 0);
  const int32_t size = count * static_cast<int32_t>(kSceneNodeSize);
  const uint32_t buffer = ui::AllocGameMemory(size, kSceneNodeBufferOwnerTag.address());
  if (buffer == 0) {
    // A model without nodes needs no buffer, so getting none is no error.
    if (count == 0) return 1;
    VELA_LOG("data", spdlog::level::err, "scene model 0x{:08X}: no node buffer of {} bytes for {} nodes", model, size,
             count);
    return 1;
  }
  // BuildNodes does not write own_time, which starts at zero because of this clear.
  std::memset(GuestRecord<uint8_t>(buffer), 0, static_cast<size_t>(size));
  object.node_buffer = GuestPtr<SceneNode>(buffer);
  object.node_count = count;
  int32_t counter = 0;
  BuildNodes(root, 0, buffer, counter);
  return 1;
}

// The counter lives in guest memory in big-endian form. It is read once and written back after the
// recursion, so a caller can go on numbering in the same buffer.
void BuildSceneNodes(uint32_t group, uint32_t parent, uint32_t buffer, uint32_t counter_address) {
  be_i32& word = *GuestRecord<be_i32>(counter_address);
  int32_t counter = word;
  BuildNodes(group, parent, buffer, counter);
  word = counter;
}

// Searches the start node, everything below it and all its later siblings. Siblings are followed
// in the loop, so a long chain adds no recursion depth.
uint32_t FindSceneNodeByRecord(uint32_t node, uint32_t desc) {
  for (uint32_t at = node; at != 0;) {
    const SceneNode& record = *GuestRecord<SceneNode>(at);
    if (record.desc.address() == desc) return at;
    if (uint32_t found = FindSceneNodeByRecord(record.first_child.address(), desc)) return found;
    at = record.next_sibling.address();
  }
  return 0;
}

int32_t SelectSceneObjectNode(SceneHandlePtr handle, uint32_t name) {
  SceneObject* object = HeldObject(handle);
  if (object == nullptr || (object->flags & kSceneObjectSetUp) == 0) return 0;
  const uint32_t node = FindModelNodeByName(object->root_group.address(), name);
  object->node = GuestPtr<ModelNodeDesc>(node);
  // An unknown name clears both the node and its scene node, and the call still returns 1.
  // DrawSceneNodeList then finds no node to stop at.
  object->scene_node = GuestPtr<SceneNode>(node != 0 ? FindSceneNodeByRecord(object->node_buffer.address(), node) : 0);
  ApplySceneObjectSegment(*object);
  return 1;
}

uint32_t FindSceneObjectNode(SceneHandlePtr handle, uint32_t name) {
  const SceneObject* object = HeldObject(handle);
  if (object == nullptr) return 0;
  return FindModelNodeByName(object->root_group.address(), name);
}

void SetSceneObjectNodeFlag(SceneHandlePtr handle, uint32_t desc, uint32_t on) {
  SetNodeFlag(handle, desc, on, false);
}

void SetSceneObjectSubtreeFlag(SceneHandlePtr handle, uint32_t desc, uint32_t on) {
  SetNodeFlag(handle, desc, on, true);
}

void SetSceneObjectNodeTime(SceneHandlePtr handle, uint32_t desc, uint32_t on, float time) {
  const SceneObject* object = HeldObject(handle);
  if (object == nullptr) return;
  SceneNode* node = NodeOf(*object, desc);
  if (node == nullptr) return;
  SetFlag(*node, kSceneNodeOwnTime, on);
  // The time is stored even when the flag is being cleared; DrawSceneNode reads it only while the
  // flag is set.
  node->own_time = time;
}

// Covers the given node, its later siblings and all their descendants, so a caller who wants one
// subtree passes that node's first child. A first of 0 does nothing.
void SetSceneNodeChainFlag(uint32_t first, uint32_t on) {
  for (uint32_t at = first; at != 0;) {
    SceneNode& node = *GuestRecord<SceneNode>(at);
    SetFlag(node, kSceneNodeHidden, on);
    SetSceneNodeChainFlag(node.first_child.address(), on);
    at = node.next_sibling.address();
  }
}

}  // namespace korvend::scene
