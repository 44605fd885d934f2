/*
 * Each rebuild overwrites the one shared descriptor and returns its guest address, the form in
 * which SetUpNodeFromDescriptor takes a descriptor.
 */
#include "game/nodes/child_template.h"

#include "game/nodes/node_kinds.h"

namespace korvend::nodes {

GuestGlobal<NodeDescriptor> gChildTemplate{"NodeChildTemplate"};

uint32_t RebuildChildTemplate() {
  NodeDescriptor& d = *gChildTemplate;
  d = NodeDescriptor{};
  d.sprite_anim = -1;
  d.kind = static_cast<uint8_t>(kNodeChildKind);
  return gChildTemplate.address();
}

}  // namespace korvend::nodes
