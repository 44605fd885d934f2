#pragma once
// What the demo's node scripts share: the record and descriptor flags both
// stages' scripts use, and a node placed with its kind, position and flags.

#include "tools/node_data_writer.h"

#include <cstdint>

namespace korvend::tools {

// Record flags.
inline constexpr uint32_t kAbsolute = 0x1;
inline constexpr uint32_t kRelative = 0x2;
// Descriptor flags.
inline constexpr uint32_t kFrameRelativeOnly = 0x1;
inline constexpr uint32_t kObjective = 0x800;  // listed for the objectives' target scans
inline constexpr uint32_t kExempt = 0x40000;

inline NodeDescriptorSpec Node(uint8_t kind, float x, float y, float z, uint32_t flags, int16_t delay = 0) {
  NodeDescriptorSpec d;
  d.kind = kind;
  d.flags = flags;
  d.position = {x, y, z};
  d.start_delay = delay;
  return d;
}

}  // namespace korvend::tools
