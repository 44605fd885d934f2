/*
 * Creates a scene object behind the caller's handle, returns it to its unbound state and reads or
 * writes its placement fields. A new or reset object has a zero flag word, so the time step and
 * the draw pass over it until the set-up bit is raised, while the setters here work on it
 * regardless.
 */
#include "game/scene/scene_object.h"

#include "game/draw/draw_item.h"
#include "game/math/image_constants_math.h"
#include "game/memory/memory_api.h"
#include "game/ui/game_memory.h"

#include <cstring>

namespace korvend::scene {

namespace {

SceneObject* ObjectOf(SceneHandlePtr handle) { return handle ? handle->get() : nullptr; }

void ConstructSceneObject(SceneObject& object) {
  const float zero = *math::kZero;
  for (int axis = 0; axis < 3; ++axis) {
    object.position[axis] = zero;
    object.pivot[axis] = zero;
    object.scale[axis] = zero;
    object.rotation[axis] = zero;
  }
  draw::InitDrawItemFull(GuestPtrTo(&object.mask_item));
}

}  // namespace

void CreateSceneObject(SceneHandlePtr handle) {
  if (!handle || *handle) return;
  const uint32_t address = core::OperatorNew(sizeof(SceneObject));
  if (address == 0) return;
  SceneObject& object = *GuestRecord<SceneObject>(address);
  ConstructSceneObject(object);
  // Clears the constructed values too, so node_buffer starts null and an early reset or destroy
  // has no buffer to free.
  std::memset(static_cast<void*>(&object), 0, sizeof(SceneObject));
  const GuestPtr<ScenePartTable> table(core::OperatorNew(sizeof(ScenePartTable)));
  // A refused table leaves parts null and the object is still handed out; drawing and destruction
  // test parts before using it.
  if (table) {
    ConstructScenePartTable(table);
    ReserveScenePartTable(table, kScenePartReserve);
  }
  object.parts = table;
  *handle = SceneObjectHandle(address);
}

uint32_t GetSceneObject(SceneHandlePtr handle) { return handle ? handle->address() : 0; }

int32_t IsSceneObjectActive(SceneHandlePtr handle) {
  const SceneObject* object = ObjectOf(handle);
  // Tests the whole word, not the set-up bit: pausing a new object already makes this 1.
  return object && object->flags != 0u;
}

void ResetSceneObject(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return;
  if (object->node_buffer) ui::FreeGameMemory(object->node_buffer.address());
  // Nulled so that a second reset, or DestroySceneObject later, does not free the same buffer
  // again.
  object->node_buffer = GuestPtr<SceneNode>();
  object->flags = 0;
}

int32_t SetSceneObjectAlpha(SceneHandlePtr handle, float alpha) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  const float one = *math::kOne;
  const float a = alpha >= 0.0f ? alpha : float(*math::kZero);  // NaN fails the test too
  // With the limits at 0 and 1, an alpha of 1.5 is stored as 1 and -0.25 as 0.
  object->alpha = a < one ? a : one;
  return 1;
}

float GetSceneObjectAlpha(SceneHandlePtr handle) {
  const SceneObject* object = ObjectOf(handle);
  return object ? float(object->alpha) : float(*math::kZero);
}

int32_t SetSceneObjectPosition(SceneHandlePtr handle, GuestPtr<be_f32> xyz) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  for (uint32_t axis = 0; axis < 3; ++axis) object->position[axis] = xyz[axis];
  return 1;
}

int32_t SetSceneObjectLayer(SceneHandlePtr handle, float layer) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  object->layer = layer;
  return 1;
}

void SceneObjectNoOp() {}

}  // namespace korvend::scene
