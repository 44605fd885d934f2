#pragma once
// Drawing a scene object: its node walk turns every visible mesh frame into
// a draw item under the matrix stack and records the locator nodes in the
// object's part table. DrawSceneObject (scene_object.h) is the entry.

#include "game/data/scene_package_records.h"
#include "game/scene/scene_object_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

// The whole draw of one object; the part table is emptied even when nothing
// is drawn, and the matrix stack is left as found.
void RenderSceneObject(GuestPtr<SceneObject> object);
// A sibling list of nodes and their children at time `time`, alpha `alpha`.
void DrawSceneNodeList(GuestPtr<SceneObject> object, GuestPtr<SceneNode> node, float time, float alpha);
// The frame (or, blended, the three frames) of a mesh node at frame time
// `frame_time`.
void DrawSceneMeshNode(GuestPtr<SceneObject> object, GuestPtr<data::ModelNodeDesc> desc,
                       GuestPtr<data::ModelMesh> mesh, float frame_time, float alpha);
// One frame as a draw item, or for a frameless mesh with a locator name, a
// part record. Indices outside the frame range draw nothing.
void DrawSceneMeshFrame(GuestPtr<SceneObject> object, GuestPtr<data::ModelNodeDesc> desc,
                        GuestPtr<data::ModelMesh> mesh, int32_t frame_index, float time, float alpha);

}  // namespace korvend::scene
