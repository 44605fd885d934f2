#pragma once
// The descriptor the spawn script gives child nodes: all zero but no sprite
// animation (-1) and the child kind (34), rebuilt before every child set.

#include "game/nodes/node_data_records.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::nodes {

extern GuestGlobal<NodeDescriptor> gChildTemplate;
// Rebuilds the template; its address.
uint32_t RebuildChildTemplate();

}  // namespace korvend::nodes
