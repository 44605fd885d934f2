#pragma once
// A model element's per-frame update through its model instance: the model
// matrix and world pose from the tree's root, the named parts found by
// their name endings, the special node, the instance flags, then the
// instance's per-type update.

#include "game/stage/scene_layer/model_node_lookups.h"
#include "game/stage/scene_layer/scene_layer_work.h"

#include <vector>

namespace korvend::stage {

inline constexpr int32_t kModelPartListEntries = 65;

// Instance flags the update writes.
inline constexpr uint32_t kInstancePartList = 0x2000;
inline constexpr uint32_t kInstanceSpecialNode = 0x4000;
inline constexpr uint32_t kInstanceSpecialFlat = 0x4;
inline constexpr uint32_t kInstanceFlag8 = 0x8;
inline constexpr uint32_t kInstanceNoCameraCut = 0x200;

void UpdateModelElement(LayerWorkPtr work, GuestPtr<SceneElement> element);
// The part rows whose name ending some node of the tree has, in row order,
// each with the first such node (depth first, pre-order).
void FindModelPartNodes(GuestPtr<ModelTreeNode> root, std::vector<PartNode>& out);

}  // namespace korvend::stage
