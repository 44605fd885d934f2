#pragma once
// Scene objects: one model of a scene data bank instanced with its own
// placement, alpha and animation time. Every call takes the address of the
// caller's handle word; an empty handle answers 0 (or the zero constant) and
// changes nothing. The node operations (scene_nodes.h) and the part lookup
// (scene_part_table.h) come with this header.

#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_object_desc.h"
#include "game/scene/scene_object_records.h"
#include "game/scene/scene_part_table.h"

#include <cstdint>

namespace korvend::scene {

// Creation and set-up. A non-empty handle keeps its object.
void CreateSceneObject(SceneHandlePtr handle);
// Creates the object when the handle is empty, then applies the description
// and binds its model. Answers the SceneNode of the current node, or 0.
uint32_t SetupSceneObject(SceneHandlePtr handle, GuestPtr<SceneObjectDesc> desc);
// 1 when the model id names a model with a root group.
int32_t BindSceneObjectModel(GuestPtr<SceneObject> object);
// Set-up with the full default description, the model id and the draw layer;
// the node is selected before the labels, which resolve under it.
uint32_t CreateSceneObjectFromData(SceneHandlePtr handle, uint32_t model_id, float layer);
int32_t CreateSceneObjectWithNode(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name, float layer);
int32_t CreateSceneObjectWithAnimation(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name,
                                       uint32_t start_name, uint32_t end_name, float layer);
int32_t CreateSceneObjectWithAnimations(SceneHandlePtr handle, uint32_t model_id, uint32_t node_name,
                                        uint32_t start_name, uint32_t end_name, uint32_t queued_start_name,
                                        uint32_t queued_end_name, float layer);

// Destruction: the handle is emptied before anything is freed.
void DestroySceneObject(SceneHandlePtr handle);
// The bank module's exit-time destructor: its own object, then the slots'
// load requests from the last to the first.
void DestroySceneBankModule(uint32_t module);
// The exit routine the initialiser table registers for the module.
void ExitSceneBankModule();

// Accessors. None needs the object set up.
uint32_t GetSceneObject(SceneHandlePtr handle);
// 1 when the handle holds an object whose flag word is non-zero.
int32_t IsSceneObjectActive(SceneHandlePtr handle);
// Frees the node buffer and clears the flag word, keeping the object.
void ResetSceneObject(SceneHandlePtr handle);
int32_t SetSceneObjectAlpha(SceneHandlePtr handle, float alpha);  // into [zero, one]; NaN gives zero
float GetSceneObjectAlpha(SceneHandlePtr handle);
int32_t SetSceneObjectPosition(SceneHandlePtr handle, GuestPtr<be_f32> xyz);
int32_t SetSceneObjectLayer(SceneHandlePtr handle, float layer);
// Saves and restores the settable state; 0 for a null record.
int32_t GetSceneObjectState(SceneHandlePtr handle, GuestPtr<SceneObjectState> state);
int32_t SetSceneObjectState(SceneHandlePtr handle, GuestPtr<SceneObjectState> state);
void SceneObjectNoOp();

// Draws the object's current pose through the matrix stack as immediate
// draw items and rebuilds its part table from the locators met (sorted by
// name); an empty handle draws nothing. The walk: scene_object_draw.h.
void DrawSceneObject(SceneHandlePtr handle);

}  // namespace korvend::scene
