#pragma once
// A model element's node tree: animated from its channels in the update
// pass (leaving each slotted node's world matrix in the layer's node
// matrices) and drawn as a sprite tree or through the model instance.

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

// Node record flags.
inline constexpr uint32_t kNodeVisible = 0x200;
inline constexpr uint32_t kNodeSpriteHidden = 0x400;
// Tree node flags.
inline constexpr uint32_t kTreeNodeBillboard = 0x4000;

// Model element object flags.
inline constexpr uint32_t kModelHidden = 0x2000;
inline constexpr uint32_t kModelInContextOne = 0x8000;
inline constexpr uint32_t kModelSlotBankPoint = 0x10000;
inline constexpr uint32_t kModelThroughInstance = 0x20000;
inline constexpr uint32_t kModelListContext = 0x100000;
// Switched by the timeline: no part list, instance flag 0x8 cleared, and
// the instance drawn in render mode 1 (else 6).
inline constexpr uint32_t kModelNoPartList = 0x40000;
inline constexpr uint32_t kModelKeepsFlag8 = 0x80000;
inline constexpr uint32_t kModelRenderMode1 = 0x200000;

void AnimateModelTree(LayerWorkPtr work, GuestPtr<ModelTreeNode> node);
void DrawModelTreeNode(LayerWorkPtr work, GuestPtr<ModelTreeNode> node);
void DrawModelElementInstance(LayerWorkPtr work, GuestPtr<SceneElement> element);
void DrawModelElement(LayerWorkPtr work, GuestPtr<SceneElement> element);

// Pushes the stack and composes the node's own transform (translation,
// rotation Z-Y-X, scale); then its absolute matrix replaces the top when it
// has one, and a billboard node's top becomes projection copy x view copy A
// x top. The caller pops.
void PushModelNodeTransform(LayerWorkPtr work, GuestPtr<ModelTreeNode> node);

}  // namespace korvend::stage
