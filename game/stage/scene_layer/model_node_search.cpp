/*
 * Walks a node tree recursively, testing a node before its children and taking the children in
 * array order, so the first match is the earliest in pre-order. The two Find functions stop at
 * that match and return the node's guest address, while the collecting walk carries on through the
 * tree and gives up at the first node it cannot follow. A node without a name matches nothing but
 * its children are still searched.
 */
#include "game/stage/scene_layer/model_node_search.h"

#include "game/stage/scene_layer/layer_file_records.h"
#include "generated/default/guest_string.h"

#include <string_view>

namespace korvend::stage {
namespace {

GuestPtr<ModelTreeNode> Child(const ModelTreeNode& node, int32_t i) {
  return GuestPtr<ModelTreeNode>(node.children +
                                 static_cast<uint32_t>(sizeof(ModelTreeNode)) * static_cast<uint32_t>(i));
}

bool EndsWith(uint32_t name, uint32_t suffix, int32_t length) {
  const std::string_view text = ReadGuestString(name);
  const std::string_view tail = ReadGuestString(suffix);
  // Checked while still signed, since a name shorter than the suffix would make the substr start
  // wrap. For "arm_L" with suffix "_L" and length 2, the compare starts at byte 3.
  if (length < 0 || static_cast<int64_t>(text.size()) < length) return false;
  // The suffix string must be exactly `length` bytes: the name's last bytes
  // and its NUL are compared with it.
  return tail.size() == static_cast<size_t>(length) && text.substr(text.size() - static_cast<size_t>(length)) == tail;
}

}  // namespace

uint32_t FindModelNodeBySuffix(GuestPtr<ModelTreeNode> node, uint32_t suffix, int32_t length) {
  if (!node) return 0;
  const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(node->record);
  if (record->name != 0u && EndsWith(record->name, suffix, length)) return node.address();
  for (int32_t i = 0; i < node->child_count; ++i) {
    const uint32_t found = FindModelNodeBySuffix(Child(*node, i), suffix, length);
    if (found != 0u) return found;
  }
  return 0;
}

uint32_t FindModelNodeByName(GuestPtr<ModelTreeNode> node, uint32_t name, uint32_t mask) {
  if (!node) return 0;
  const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(node->record);
  // A name match whose flags miss the mask does not end the search.
  if (record->name != 0u && ReadGuestString(record->name) == ReadGuestString(name) &&
      (mask == 0u || (record->flags & mask) != 0u)) {
    return node.address();
  }
  for (int32_t i = 0; i < node->child_count; ++i) {
    const uint32_t found = FindModelNodeByName(Child(*node, i), name, mask);
    if (found != 0u) return found;
  }
  return 0;
}

bool CollectModelNodesByName(GuestPtr<ModelTreeNode> node, uint32_t name, std::vector<uint32_t>& out) {
  if (!node) return true;
  // Tested before the record is read; false passes up through each level and ends the whole walk.
  if (node->record == 0u || (node->children == 0u && node->child_count > 0)) return false;
  const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(node->record);
  if (record->name != 0u && ReadGuestString(record->name) == ReadGuestString(name)) out.push_back(node.address());
  for (int32_t i = 0; i < node->child_count; ++i) {
    if (!CollectModelNodesByName(Child(*node, i), name, out)) return false;
  }
  return true;
}

}  // namespace korvend::stage
