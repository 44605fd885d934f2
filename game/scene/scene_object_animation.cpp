// The time step and the segment setters. The step is the hot path of every
// animated object, so it reads each field once and writes what changed.

#include "game/scene/scene_object_animation.h"

#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::scene {

namespace {

using LabelPtr = GuestPtr<data::AnimationLabel>;

SceneObject* ObjectOf(SceneHandlePtr handle) { return handle ? handle->get() : nullptr; }

SceneObject* SetUpObjectOf(SceneHandlePtr handle) {
  SceneObject* object = ObjectOf(handle);
  return object && (object->flags & kSceneObjectSetUp) ? object : nullptr;
}

// The queued labels, where set, replace the current ones.
void PromoteQueuedLabels(SceneObject& object) {
  if (object.queued_start_label) {
    object.start_label = object.queued_start_label;
    object.queued_start_label = LabelPtr();
  }
  if (object.queued_end_label) {
    object.end_label = object.queued_end_label;
    object.queued_end_label = LabelPtr();
  }
}

// The limit of the range was reached: report it, then finish or wrap. After
// the end the wrap restarts at the start, after the start at the end.
void ReachRangeLimit(SceneObject& object, uint32_t flags, bool past_end) {
  flags |= kSceneObjectEndReached;
  if (!(flags & kSceneObjectLoop)) {
    object.flags = flags | kSceneObjectFinished;
    return;
  }
  object.flags = flags;
  PromoteQueuedLabels(object);
  ApplySceneObjectSegment(object);
  if (!past_end) object.time = object.end;
}

LabelPtr Resolve(const SceneObject& object, uint32_t name, LabelPtr kept) {
  return name ? LabelPtr(FindAnimationLabel(object.model_id, object.node.address(), name)) : kept;
}


// The range of the current node, else of the model; the two share the layout
// of their range (+4, +8). An object set up without a model has neither: its
// range is empty at zero rather than read from address 0.
void BaseRange(const SceneObject& object, float& start, float& end) {
  const uint32_t base = object.node ? object.node.address() : object.model.address();
  if (base == 0) {
    start = end = *math::kZero;
    return;
  }
  start = GuestRecord<be_f32>(base)[1];
  end = GuestRecord<be_f32>(base)[2];
}

}  // namespace

void ApplySceneObjectSegment(SceneObject& object) {
  float start = 0.0f;
  float end = 0.0f;
  BaseRange(object, start, end);
  if (const data::AnimationLabel* label = object.start_label.get()) start = label->time;
  if (const data::AnimationLabel* label = object.end_label.get()) end = label->time;
  object.start = start;
  object.end = end - float(*math::kOne);
  object.time = start;
}

void StepSceneObjectAnimation(SceneObject& object) {
  uint32_t flags = object.flags;
  if (!(flags & kSceneObjectSetUp)) return;
  flags &= ~(kSceneObjectEndReached | kSceneObjectFinished);
  object.flags = flags;
  float time = object.time;
  if (!(flags & kSceneObjectPaused)) time = std::fmaf(object.rate, object.step, time);
  const bool reverse = (flags & kSceneObjectReverse) != 0u;
  const float end = object.end;
  const float start = object.start;
  if (time > end) {
    object.time = end;
    if (!reverse) ReachRangeLimit(object, flags, true);
  } else if (!(time > start)) {  // a NaN time lands here too
    object.time = start;
    if (reverse) ReachRangeLimit(object, flags, false);
  } else {
    object.time = time;
  }
}

void AdvanceSceneObjectAnimation(SceneHandlePtr handle) {
  if (SceneObject* object = ObjectOf(handle)) StepSceneObjectAnimation(*object);
}

int32_t SetSceneObjectAnimation(SceneHandlePtr handle, uint32_t start_name, uint32_t end_name) {
  SceneObject* object = SetUpObjectOf(handle);
  if (!object) return 0;
  object->start_label = Resolve(*object, start_name, object->start_label);
  object->end_label = Resolve(*object, end_name, object->end_label);
  object->queued_start_label = object->queued_end_label = LabelPtr();
  ApplySceneObjectSegment(*object);
  return 1;
}

int32_t SetSceneObjectAnimations(SceneHandlePtr handle, uint32_t start_name, uint32_t end_name,
                                 uint32_t queued_start_name, uint32_t queued_end_name) {
  SceneObject* object = SetUpObjectOf(handle);
  if (!object) return 0;
  object->start_label = Resolve(*object, start_name, object->start_label);
  object->end_label = Resolve(*object, end_name, object->end_label);
  object->queued_start_label = Resolve(*object, queued_start_name, object->queued_start_label);
  object->queued_end_label = Resolve(*object, queued_end_name, object->queued_end_label);
  ApplySceneObjectSegment(*object);
  return 1;
}

int32_t IsSceneObjectAnimationDone(SceneHandlePtr handle) {
  const SceneObject* object = ObjectOf(handle);
  return !object || (object->flags & kSceneObjectFinished) != 0u;
}

int32_t SetSceneObjectTime(SceneHandlePtr handle, float time) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  const float start = object->start;
  const float end = object->end;
  const float m = start > time ? start : time;
  object->time = m < end ? m : end;
  return 1;
}

float GetSceneObjectTime(SceneHandlePtr handle) {
  const SceneObject* object = ObjectOf(handle);
  return object ? float(object->time) : float(*math::kZero);
}

int32_t SetSceneObjectLoop(SceneHandlePtr handle, uint32_t on) {
  SceneObject* object = ObjectOf(handle);
  if (!object) return 0;
  const uint32_t flags = object->flags;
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

}  // namespace korvend::scene
