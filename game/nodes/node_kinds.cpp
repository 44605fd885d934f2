/*
 * Reads the shared node kind table and the tuning values. TestNodeKindFlags finds its entry
 * through GetTask7TableEntry, so both treat an out-of-range kind alike.
 */
#include "game/nodes/node_kinds.h"

#include "game/nodes/image_constants_nodes.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <cstddef>

namespace korvend::nodes {

uint32_t GetTask7TableEntry(int32_t kind) {
  // Kind 40 becomes index 36, whose entry starts 36 * 24 = 864 bytes into `kinds`; kind -1 becomes
  // index 0.
  const int32_t index = std::clamp(kind, 0, kNodeKindCount - 1);
  return NodeKindTable.address() + static_cast<uint32_t>(offsetof(NodeKindData, kinds)) +
         static_cast<uint32_t>(index) * static_cast<uint32_t>(sizeof(NodeKindEntry));
}

uint8_t TestNodeKindFlags(int32_t kind, uint32_t mask) {
  return (GuestRecord<NodeKindEntry>(GetTask7TableEntry(kind))->kind_flags & mask) != 0u ? 1 : 0;
}

void GetNodeSpeedSlopes(float* positive, float* negative) {
  if (positive != nullptr) *positive = kNodeTuningPairs->speed_slope_positive;
  if (negative != nullptr) *negative = kNodeTuningPairs->speed_slope_negative;
}

void GetNodeRatioBand(float* plateau, float* fall) {
  if (plateau != nullptr) *plateau = kNodeTuningPairs->ratio_plateau_width;
  if (fall != nullptr) *fall = kNodeTuningPairs->ratio_fall_width;
}

}  // namespace korvend::nodes
