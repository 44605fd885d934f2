// Applying a description to a scene object and binding its model, and the
// creation routines built on them.

#include "game/math/image_constants_math.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_thread.h"

namespace korvend::scene {

namespace {

using LabelPtr = GuestPtr<data::AnimationLabel>;

// Called after the bind, which sets rate and alpha to one, so the description's values win. The
// flags are ORed onto what SetupSceneObject stored, and the description's low 12 bits are masked
// away so that it cannot set run state: 0x20004 adds only 0x20000, giving 0x20001 on a freshly
// set-up object.
void ApplyDescription(SceneObject& object, const SceneObjectDesc& desc) {
  object.flags = (desc.flags & kSceneObjectDescFlagMask) | object.flags;
  for (int axis = 0; axis < 3; ++axis) {
    object.position[axis] = desc.position[axis];
    object.scale[axis] = desc.scale[axis];
    object.pivot[axis] = desc.pivot[axis];
    object.rotation[axis] = desc.rotation[axis];
  }
  object.rate = desc.rate;
  object.alpha = desc.alpha;
  object.layer = desc.layer;
}

// Runs `then` on a freshly set-up object with the default description.
template <typename Then>
auto SetUpWithDefaults(SceneHandlePtr handle, uint32_t model_id, float layer, Then then) {
  // The scratch description lives until this function returns, so it outlasts both the setup and
  // the call of `then`. `then` also runs when the setup answered 0.
  GuestStackScratch scratch(sizeof(SceneObjectDesc));
  InitSceneObjectDescFull(scratch.address());
  SceneObjectDesc& desc = *scratch.as<SceneObjectDesc>();
  desc.model_id = model_id;
  desc.layer = layer;
  const uint32_t node = SetupSceneObject(handle, GuestPtr<SceneObjectDesc>(scratch.address()));
  return then(node);
}

}  // namespace

// Creates the object when the handle is empty, otherwise reuses it. Answers the SceneNode address
// of the selected node; 0 means either a failed setup or a description that names no node, so it
// does not by itself tell failure.
uint32_t SetupSceneObject(SceneHandlePtr handle, GuestPtr<SceneObjectDesc> desc) {
  if (!*handle) CreateSceneObject(handle);
  SceneObject* object = handle->get();
  if (!object) return 0;
  const SceneObjectDesc& source = *desc;
  const uint32_t old_nodes = object->node_buffer.address();
  // A plain assignment, so options and run state of an earlier use are dropped before the new
  // options are merged in.
  object->flags = kSceneObjectSetUp;
  object->model_id = source.model_id;
  object->node = GuestPtr<data::ModelNodeDesc>(source.node);
  // The old node record lies in the buffer freed below.
  object->scene_node = GuestPtr<SceneNode>();
  object->start_label = LabelPtr(source.start_label);
  object->end_label = LabelPtr(source.end_label);
  object->queued_start_label = object->queued_end_label = LabelPtr();
  if (old_nodes != 0) ui::FreeGameMemory(old_nodes);
  object->node_buffer = GuestPtr<SceneNode>();
  // The bind resolves the model_id stored above. When it fails the description is not applied: the
  // flags stay at kSceneObjectSetUp and placement keeps its former values.
  if (!BindSceneObjectModel(GuestPtr<SceneObject>(handle->address()))) return 0;
  ApplyDescription(*object, source);
  const uint32_t node = object->node.address();
  // The lookup needs the node buffer the bind has just built, so it cannot move further up.
  object->scene_node = GuestPtr<SceneNode>(node ? FindSceneNodeByRecord(object->node_buffer.address(), node) : 0);
  return object->scene_node.address();
}

// Expects model_id to be set already. On failure it answers 0 before touching rate, alpha or the
// part table.
int32_t BindSceneObjectModel(GuestPtr<SceneObject> object) {
  SceneObject& bound = *object;
  if (!BuildSceneObjectNodes(bound, ResolveModelId(bound.model_id))) return 0;
  const float one = *math::kOne;
  bound.rate = one;
  bound.alpha = one;
  if (bound.parts) ClearScenePartTable(bound.parts);
  return 1;
}

uint32_t CreateSceneObjectFromData(SceneHandlePtr handle, uint32_t model_id, float layer) {
  return SetUpWithDefaults(handle, model_id, layer, [](uint32_t node) { return node; });
}

int32_t CreateSceneObjectWithNode(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name, float layer) {
  return SetUpWithDefaults(handle, model_id, layer,
                           [&](uint32_t) { return SelectSceneObjectNode(handle, node_name); });
}

int32_t CreateSceneObjectWithAnimation(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name,
                                       uint32_t start_name, uint32_t end_name, float layer) {
  // The node is selected before the labels are set, and the result of the selection is dropped:
  // the caller gets only the animation call's answer.
  return SetUpWithDefaults(handle, model_id, layer, [&](uint32_t) {
    SelectSceneObjectNode(handle, node_name);
    return SetSceneObjectAnimation(handle, start_name, end_name);
  });
}

int32_t CreateSceneObjectWithAnimations(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name,
                                        uint32_t start_name, uint32_t end_name, uint32_t queued_start_name,
                                        uint32_t queued_end_name, float layer) {
  return SetUpWithDefaults(handle, model_id, layer, [&](uint32_t) {
    SelectSceneObjectNode(handle, node_name);
    return SetSceneObjectAnimations(handle, start_name, end_name, queued_start_name, queued_end_name);
  });
}

}  // namespace korvend::scene
