#include "game/scene/scene_object.h"

#include "game/math/image_constants_math.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_animation_labels.h"
#include "game/scene/scene_part_table.h"
#include "generated/default/guest_string.h"

#include <cmath>
#include <cstring>
#include <map>

namespace korvend::scene {

namespace {

std::map<uint32_t, std::string> gSelectedNodes;  // by object address
std::vector<SceneObjectDraw> gDraws;

SceneObject* ObjectOf(SceneHandlePtr handle) { return handle ? handle->get() : nullptr; }

void FreePartTable(SceneObject& object) {
  ScenePartTable* table = object.parts.get();
  if (!table) return;
  if (table->first) core::OperatorDelete(table->first.address());
  core::OperatorDelete(object.parts.address());
  object.parts = GuestPtr<ScenePartTable>();
}

// The range of the current labels, or of the bound model without them; the
// time restarts at the start.
void ApplySceneObjectSegment(SceneObject& object) {
  const auto* model = object.model ? GuestRecord<data::SceneModel>(object.model) : nullptr;
  float start = model ? float(model->start_time) : 0.0f;
  float end = model ? float(model->end_time) : 0.0f;
  if (object.start_marker) start = object.start_marker->time;
  if (object.end_marker) end = object.end_marker->time;
  object.start = start;
  object.end = end - float(*math::kOne);
  object.time = start;
}

// The queued labels, where set, replace the current ones.
void PromoteQueuedLabels(SceneObject& object) {
  if (object.queued_start_marker) {
    object.start_marker = object.queued_start_marker;
    object.queued_start_marker = GuestPtr<data::AnimationLabel>();
  }
  if (object.queued_end_marker) {
    object.end_marker = object.queued_end_marker;
    object.queued_end_marker = GuestPtr<data::AnimationLabel>();
  }
}

// Ends the range at `limit_is_end`'s side: sets the end flag, then finishes or
// wraps to the other side.
void ReachRangeLimit(SceneObject& object, bool limit_is_end) {
  uint32_t flags = object.flags | kSceneObjectEndReached;
  if (!(flags & kSceneObjectLoop)) {
    object.flags = flags | kSceneObjectFinished;
    return;
  }
  object.flags = flags;
  PromoteQueuedLabels(object);
  ApplySceneObjectSegment(object);
  object.time = limit_is_end ? float(object.start) : float(object.end);
}

void StepSceneObjectAnimation(SceneObject& object) {
  uint32_t flags = object.flags;
  if (!(flags & kSceneObjectSetUp)) return;
  flags &= ~(kSceneObjectEndReached | kSceneObjectFinished);
  object.flags = flags;
  float time = object.time;
  if (!(flags & kSceneObjectPaused)) time = std::fmaf(object.rate, object.step, time);
  bool hold = flags & kSceneObjectHold;
  if (time > float(object.end)) {
    object.time = object.end;
    if (!hold) ReachRangeLimit(object, true);
  } else if (!(time > float(object.start))) {
    object.time = object.start;
    if (hold) ReachRangeLimit(object, false);
  } else {
    object.time = time;
  }
}

GuestPtr<data::AnimationLabel> LabelOf(uint32_t name, GuestPtr<data::AnimationLabel> kept) {
  return name ? GuestPtr<data::AnimationLabel>(FindSceneAnimationLabel(name)) : kept;
}

}  // namespace

void CreateSceneObject(SceneHandlePtr handle) {
  if (!handle || *handle) return;
  uint32_t address = core::OperatorNew(sizeof(SceneObject));
  std::memset(static_cast<void*>(GuestRecord<SceneObject>(address)), 0, sizeof(SceneObject));
  SceneObject& object = *GuestRecord<SceneObject>(address);
  uint32_t table_address = core::OperatorNew(sizeof(ScenePartTable));
  ScenePartTable& table = *GuestRecord<ScenePartTable>(table_address);
  std::memset(static_cast<void*>(&table), 0, sizeof(ScenePartTable));
  uint32_t records = core::OperatorNew(kScenePartCapacity * sizeof(ScenePartRecord));
  table.first = GuestPtr<ScenePartRecord>(records);
  table.end = table.first;
  table.reserved_end = GuestPtr<ScenePartRecord>(records + kScenePartCapacity * sizeof(ScenePartRecord));
  object.parts = GuestPtr<ScenePartTable>(table_address);
  *handle = SceneObjectHandle(address);
}

void CreateSceneObjectFromData(SceneHandlePtr handle, uint32_t model_id, float layer) {
  CreateSceneObject(handle);
  SceneObject* object = ObjectOf(handle);
  if (!object) return;
  object->flags = kSceneObjectSetUp;
  object->model_id = model_id;
  object->node = 0;
  object->scene_node = 0;
  object->start_marker = object->end_marker = GuestPtr<data::AnimationLabel>();
  object->queued_start_marker = object->queued_end_marker = GuestPtr<data::AnimationLabel>();
  object->model = ResolveModelId(model_id);
  object->root_group = object->model ? GetModelRootGroup(object->model) : 0;
  if (object->model) {
    const auto& model = *GuestRecord<data::SceneModel>(object->model);
    object->model_word_24 = model.object_value;
    object->width = model.width;
    object->height = model.height;
  }
  float zero = *math::kZero;
  float one = *math::kOne;
  for (int axis = 0; axis < 3; ++axis) {
    object->position[axis] = zero;
    object->rotation[axis] = zero;
    object->pivot[axis] = zero;
    object->scale[axis] = one;
  }
  object->step = one;
  object->rate = one;
  object->alpha = one;
  object->layer = layer;
  gSelectedNodes.erase(handle->address());
  ApplySceneObjectSegment(*object);
}

void CreateSceneObjectWithNode(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name, float layer) {
  CreateSceneObjectFromData(handle, model_id, layer);
  SelectSceneObjectNode(handle, node_name);
}

void CreateSceneObjectWithAnimation(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name, uint32_t start_name,
                                    uint32_t end_name, float layer) {
  CreateSceneObjectFromData(handle, model_id, layer);
  SetSceneObjectAnimation(handle, start_name, end_name);
  SelectSceneObjectNode(handle, node_name);
}

void CreateSceneObjectWithAnimations(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name, uint32_t start_name,
                                     uint32_t end_name, uint32_t queued_start_name, uint32_t queued_end_name,
                                     float layer) {
  CreateSceneObjectFromData(handle, model_id, layer);
  SetSceneObjectAnimations(handle, start_name, end_name, queued_start_name, queued_end_name);
  SelectSceneObjectNode(handle, node_name);
}

void DestroySceneObject(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return;
  uint32_t address = handle->address();
  FreePartTable(*object);
  core::OperatorDelete(address);
  *handle = SceneObjectHandle();
  gSelectedNodes.erase(address);
}

void ResetSceneObject(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return;
  object->node_buffer = 0;  // no node buffer is ever built yet
  object->flags = 0;
}

uint32_t GetSceneObject(SceneHandlePtr handle) { return handle ? handle->address() : 0; }

int32_t IsSceneObjectActive(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  return object && object->flags != 0u;
}

int32_t SelectSceneObjectNode(SceneHandlePtr handle, uint32_t node_name) {
  SceneObject* object = ObjectOf(handle);
  if (!object || !(object->flags & kSceneObjectSetUp) || !node_name) return 0;
  gSelectedNodes[handle->address()] = std::string(ReadGuestString(node_name));
  return 1;
}

int32_t SetSceneObjectAnimation(SceneHandlePtr handle, uint32_t start_name, uint32_t end_name) {
  SceneObject* object = ObjectOf(handle);
  if (!object || !(object->flags & kSceneObjectSetUp)) return 0;
  object->start_marker = LabelOf(start_name, object->start_marker);
  object->end_marker = LabelOf(end_name, object->end_marker);
  object->queued_start_marker = object->queued_end_marker = GuestPtr<data::AnimationLabel>();
  ApplySceneObjectSegment(*object);
  return 1;
}

int32_t SetSceneObjectAnimations(SceneHandlePtr handle, uint32_t start_name, uint32_t end_name,
                                 uint32_t queued_start_name, uint32_t queued_end_name) {
  SceneObject* object = ObjectOf(handle);
  if (!object || !(object->flags & kSceneObjectSetUp)) return 0;
  object->start_marker = LabelOf(start_name, object->start_marker);
  object->end_marker = LabelOf(end_name, object->end_marker);
  object->queued_start_marker = LabelOf(queued_start_name, object->queued_start_marker);
  object->queued_end_marker = LabelOf(queued_end_name, object->queued_end_marker);
  ApplySceneObjectSegment(*object);
  return 1;
}

void AdvanceSceneObjectAnimation(SceneHandlePtr handle) {
  if (SceneObject* object = ObjectOf(handle)) StepSceneObjectAnimation(*object);
}

int32_t IsSceneObjectAnimationDone(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  return !object || (object->flags & kSceneObjectFinished) != 0u;
}

int32_t SetSceneObjectTime(SceneHandlePtr handle, float time) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  float start = object->start;
  float end = object->end;
  float m = start > time ? start : time;
  object->time = m < end ? m : end;
  return 1;
}

float GetSceneObjectTime(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  return object ? float(object->time) : float(*math::kZero);
}

int32_t SetSceneObjectLoop(SceneHandlePtr handle, uint32_t on) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  uint32_t flags = object->flags;
  object->flags = (on & 0xFF) ? flags | kSceneObjectLoop : flags & ~kSceneObjectLoop;
  return 1;
}

int32_t PauseSceneObject(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  object->flags = object->flags | kSceneObjectPaused;
  return 1;
}

int32_t ResumeSceneObject(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  object->flags = object->flags & ~kSceneObjectPaused;
  return 1;
}

int32_t SetSceneObjectPosition(SceneHandlePtr handle, GuestPtr<be_f32> xyz) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  for (uint32_t axis = 0; axis < 3; ++axis) object->position[axis] = xyz[axis];
  return 1;
}

int32_t SetSceneObjectAlpha(SceneHandlePtr handle, float alpha) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  float one = *math::kOne;
  float a = alpha >= 0.0f ? alpha : float(*math::kZero);  // NaN fails the test too
  object->alpha = a < one ? a : one;
  return 1;
}

float GetSceneObjectAlpha(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  return object ? float(object->alpha) : float(*math::kZero);
}

void DrawSceneObject(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return;
  gDraws.push_back({handle.address(), handle->address(), object->time});
}

uint32_t FindSceneObjectPart(SceneHandlePtr handle, uint32_t name) {
  SceneObject* object = ObjectOf(handle);
  if (!object || !object->parts || !name) return 0;
  ScenePartRecord* record = FindScenePartRecord(*object->parts, ReadGuestString(name));
  if (!record) return 0;
  return GuestPtrTo(record).address() + offsetof(ScenePartRecord, values);
}

uint32_t PutScenePart(SceneHandlePtr handle, uint32_t name, float x, float y, float value16) {
  SceneObject* object = ObjectOf(handle);
  if (!object || !object->parts || !name) return 0;
  ScenePartRecord* record = InsertScenePartRecord(*object->parts, name);
  if (!record) return 0;
  record->values[0] = x;
  record->values[1] = y;
  record->values[2] = 0.0f;
  record->values[3] = 0.0f;
  record->values[4] = value16;
  return GuestPtrTo(record).address() + offsetof(ScenePartRecord, values);
}

std::string SelectedSceneNode(SceneHandlePtr handle) {
  if (!handle || !*handle) return {};
  auto found = gSelectedNodes.find(handle->address());
  return found == gSelectedNodes.end() ? std::string() : found->second;
}

const std::vector<SceneObjectDraw>& SceneObjectDraws() { return gDraws; }

void ClearSceneObjectStandIns() {
  ClearSceneAnimationLabels();
  gSelectedNodes.clear();
  gDraws.clear();
}

}  // namespace korvend::scene
