#pragma once
// The named nodes a model element's update looks up every frame, found
// once when the element is built: the scene's node names and the tree laid
// out over them stay as they are while the scene is loaded, so the answers
// do too. Forgotten when the element is freed.

#include "game/stage/scene_layer/scene_layer_work.h"

#include <cstdint>
#include <vector>

namespace korvend::stage {

// A part row whose suffix search found a node.
struct PartNode {
  int32_t row;
  uint32_t record;  // the node's ModelNodeRecord
};

struct ModelNodeLookups {
  uint32_t root = 0;
  uint32_t root_record = 0;
  int32_t node_count = 0;
  std::vector<PartNode> parts;           // rows in order
  bool special_known = false;            // false: search the tree each time
  std::vector<uint32_t> special_named;   // nodes named as the special node, pre-order
};

void RecordModelNodeLookups(uint32_t object);
void ForgetModelNodeLookups(uint32_t object);
// The element object's lookups; null when none were recorded for the tree
// it holds now.
const ModelNodeLookups* FindModelNodeLookups(uint32_t object);

}  // namespace korvend::stage
