#pragma once
// Masks in a scene object's draw. A node whose animation record has a mask
// byte does not draw its frames as plain items: they are combined with the
// frames of the next active node of the walk without one, the masked node.
// A mesh mask over a mesh is stored in the object and linked behind every
// masked item; as soon as either side is a group, mask and masked frames go
// to the two auxiliary targets as pass items and one composite item draws
// the two targets together once the masked node is done. The node walk calls
// these hooks; nothing else does.

#include "game/data/scene_package_records.h"
#include "game/draw/draw_item.h"
#include "game/scene/scene_object_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

// SceneObject +344.
enum SceneMaskState : uint32_t {
  kSceneMaskNone = 0,
  kSceneMaskInMask = 1,      // inside a mask node and its children
  kSceneMaskDone = 2,        // the mask node is done, no masked node yet
  kSceneMaskInMasked = 3,    // inside the masked node and its children
};

// At the start of every draw: no mask, no frames met.
void ResetSceneObjectMask(SceneObject& object);
// Before an active node's mesh and children. Answers the state on entry,
// which the exit of the same node takes back.
uint32_t EnterSceneObjectMask(SceneObject& object, const SceneNode& node, const data::ModelNodeDesc& desc);
// After the same node's mesh and children; runs the group composite when
// the masked node ends a mask that involved a group.
void ExitSceneObjectMask(SceneObject& object, const data::ModelNodeDesc& desc, uint32_t entry);
// A frame item built while the state is not kSceneMaskNone, with the frame's
// alpha: stored, linked to the stored mask, or drawn as a pass item.
void DrawSceneObjectMaskFrame(SceneObject& object, GuestPtr<draw::DrawItem> item, float alpha);

}  // namespace korvend::scene
