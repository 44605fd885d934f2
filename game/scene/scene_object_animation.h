#pragma once
// The time line of a scene object: labelled segments and the time step.

#include "game/scene/scene_object_records.h"

#include <cstdint>

namespace korvend::scene {

// Animation. Names are guest string addresses; a name that resolves nothing
// stores 0, and 0 as a name keeps its label. 0 unless the object is set up.
int32_t SetSceneObjectAnimation(SceneHandlePtr handle, uint32_t start_name, uint32_t end_name);
int32_t SetSceneObjectAnimations(SceneHandlePtr handle, uint32_t start_name, uint32_t end_name,
                                 uint32_t queued_start_name, uint32_t queued_end_name);
void AdvanceSceneObjectAnimation(SceneHandlePtr handle);
void StepSceneObjectAnimation(SceneObject& object);
// Start, end and time from the labels, else the current node's or the
// model's own range; the time restarts at the start.
void ApplySceneObjectSegment(SceneObject& object);
// 1 when the last step finished the animation, and 1 for an empty handle.
int32_t IsSceneObjectAnimationDone(SceneHandlePtr handle);
int32_t SetSceneObjectTime(SceneHandlePtr handle, float time);  // clamped into the range; NaN gives the end
float GetSceneObjectTime(SceneHandlePtr handle);
int32_t SetSceneObjectLoop(SceneHandlePtr handle, uint32_t on);  // low byte
int32_t PauseSceneObject(SceneHandlePtr handle);
int32_t ResumeSceneObject(SceneHandlePtr handle);

// Label search: under `node` (its descendants first, then its own labels) or,
// for node 0, anywhere in the model the id names. 0 when nothing matches.
uint32_t FindNodeLabel(uint32_t node, uint32_t name);
uint32_t FindAnimationLabel(uint32_t model_id, uint32_t node, uint32_t name);

}  // namespace korvend::scene
