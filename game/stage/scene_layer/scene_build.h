#pragma once
// The build of a scene from its converted data file and mode entry: the
// timing words, handler words, the element array with one object per
// element, the camera table and starting camera, the sprite table and the
// layer's own scene object; and the model elements' node trees.

#include "game/stage/scene_layer/scene_layer_work.h"

#include <cstdint>

namespace korvend::stage {

void BuildSceneLayer(LayerWorkPtr work);
void BuildSceneElements(LayerWorkPtr work);
void BuildFigureElement(GuestPtr<SceneElement> element);
void SetupLayerCamera(LayerWorkPtr work);
void SelectCameraFromSwitch(LayerWorkPtr work);

void BuildModelElement(LayerWorkPtr work, GuestPtr<SceneElement> element);
void InitModelTreeNode(LayerWorkPtr work, uint32_t record, GuestPtr<ModelTreeNode> node);
// Lays out the subtree of `record` below `node` from `next` on; answers the
// next free node. `end` is the array's end: a tree larger than its node
// count stops there.
uint32_t BuildModelTreeLevel(LayerWorkPtr work, uint32_t record, uint32_t node, uint32_t next, uint32_t end);
void CreateNamedModelInstance(LayerWorkPtr work, GuestPtr<SceneElement> element);

// The model classes by element name.
inline constexpr int32_t kModelClassCount = 25;

}  // namespace korvend::stage
