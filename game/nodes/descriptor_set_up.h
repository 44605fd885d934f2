#pragma once
// A freshly added node filled from its spawn descriptor: the descriptor
// flags turned into node flags through a fixed table, the kind's rules,
// and the placement (screen space, from the frame origin, or at activation).

#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// Descriptor flags the set-up reads besides the script's.
inline constexpr uint32_t kDescriptorScreenSpace = 0x2;
inline constexpr uint32_t kDescriptorPlayerRelative = 0x4;
inline constexpr uint32_t kDescriptorFrameRelative = 0x8;
inline constexpr uint32_t kDescriptorFixedPathScale = 0x40;
inline constexpr uint32_t kDescriptorTracked = 0x4000;

// `descriptor` is the NodeDescriptor's address.
void SetUpNodeFromDescriptor(NodeManagerWork& work, Task7Node& node, uint32_t descriptor);
// A screen-space point (x, y in screen units, z a depth) into the world
// through the work area's placement matrix; in and out may be the same.
void PlaceScreenSpaceNode(const NodeManagerWork& work, const be_f32* in, be_f32* out);

}  // namespace korvend::nodes
