/*
 * Keeps a cache entry per element object address, filled by walking the tree and handed back only
 * while the object still has the same root, root record and node count. Recording replaces or
 * drops the entry, so null from the lookup means there is no usable cached answer.
 */
#include "game/stage/scene_layer/model_node_lookups.h"

#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/model_element_update.h"
#include "game/stage/scene_layer/model_node_search.h"

#include <unordered_map>

namespace korvend::stage {
namespace {

// By element object address; the main thread's.
std::unordered_map<uint32_t, ModelNodeLookups>& Table() {
  static std::unordered_map<uint32_t, ModelNodeLookups> table;
  return table;
}

}  // namespace

void RecordModelNodeLookups(uint32_t object) {
  const ModelElementObject* model = GuestRecord<ModelElementObject>(object);
  const auto root = GuestPtr<ModelTreeNode>(model->root);
  if (!root || root->record == 0u) {
    ForgetModelNodeLookups(object);
    return;
  }
  ModelNodeLookups lookups;
  lookups.root = model->root;
  lookups.root_record = root->record;
  lookups.node_count = model->node_count;
  FindModelPartNodes(root, lookups.parts);
  // On false, special_named holds just the nodes met before the walk stopped, so test
  // special_known before using the list.
  lookups.special_known = CollectModelNodesByName(root, kSpecialNodeName.address(), lookups.special_named);
  Table()[object] = std::move(lookups);
}

void ForgetModelNodeLookups(uint32_t object) { Table().erase(object); }

const ModelNodeLookups* FindModelNodeLookups(uint32_t object) {
  const auto found = Table().find(object);
  if (found == Table().end()) return nullptr;
  const ModelNodeLookups& lookups = found->second;
  const ModelElementObject* model = GuestRecord<ModelElementObject>(object);
  const auto root = GuestPtr<ModelTreeNode>(model->root);
  // A mismatch hides the entry but leaves it in the table.
  if (lookups.root != model->root || lookups.node_count != model->node_count || !root ||
      lookups.root_record != root->record) {
    return nullptr;
  }
  // Points into the table: inserting other objects leaves it valid, forgetting this one does not.
  return &lookups;
}

}  // namespace korvend::stage
