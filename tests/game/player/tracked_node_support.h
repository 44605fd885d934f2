#pragma once
// A live task 7 tracking one node, for the player routines that read and
// mark the tracked node: its kind comes from its motion flags (0x00800000
// a node of the first kind, 10, else 20; 0x04000000 adds 1).

#include "tests/game/nodes/live_nodes.h"

namespace korvend::player::test {

inline constexpr uint32_t kNodeLive = 0x80000000;
inline constexpr uint32_t kNodeFirstKind = 0x00800000;
inline constexpr uint32_t kNodeKindPlusOne = 0x04000000;
inline constexpr uint32_t kNodeMarkA = 0x18000000;
inline constexpr uint32_t kNodeMarkB = 0x60000000;
inline constexpr uint32_t kNodeMarkC = 0x20000000;

// The task's init runs over the task manager the caller set up.
inline nodes::Task7Node& TrackNode(uint32_t motion_flags, const nodes::test::Vec3& position = {}) {
  nodes::NodeManagerWork& work = nodes::test::StartLiveTask7();
  nodes::Task7Node& n = nodes::test::PlaceLiveNode(1, position);
  n.motion_block.motion_flags = motion_flags;
  work.tracked_node = GuestPtrTo(&n).address();
  return n;
}

}  // namespace korvend::player::test
