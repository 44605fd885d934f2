/*
 * Looks the tracked node up afresh on each call, then either reports its position with a state
 * code or ORs bits into its motion flags. The setters share one guarded update that clears
 * nothing, so repeating a call adds nothing new.
 */
#include "game/nodes/tracked_node.h"

#include "game/nodes/node_lookup.h"

namespace korvend::nodes {
namespace {

constexpr uint32_t kMotionLive = 0x80000000;
constexpr uint32_t kMotionHeld = 0x01000000;
constexpr uint32_t kMotionNear = 0x00800000;

Task7Node* Tracked() {
  const NodeManagerWork* w = FindTask7();
  if (w == nullptr || w->tracked_node == 0u) return nullptr;
  Task7Node* n = GuestRecord<Task7Node>(w->tracked_node);
  return (n->motion_block.motion_flags & kMotionLive) != 0u ? n : nullptr;
}

// Sets bits when the node lacks kMotionHeld and `test` holds of its flags.
template <typename Test>
void MarkTracked(uint32_t bits, Test test) {
  Task7Node* n = Tracked();
  if (n == nullptr) return;
  const uint32_t f = n->motion_block.motion_flags;
  if ((f & kMotionHeld) != 0u || !test(f)) return;
  n->motion_block.motion_flags = f | bits;
}

}  // namespace

int32_t GetTask7TrackedNodeState(GuestPtr<be_f32> out) {
  const Task7Node* n = Tracked();
  if (n == nullptr) return 0;
  const uint32_t f = n->motion_block.motion_flags;
  // SetTask7TrackedNodeBits18 sets 0x10000000 and SetTask7TrackedNodeBits60 sets 0x40000000, so
  // once either has taken effect this answers 0.
  if ((f & (0x02000000u | 0x10000000u | 0x40000000u)) != 0u) return 0;
  if (out) {
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(n->position[i]);
  }
  // Flags 0x80800000 give 10, and 11 once SetTask7TrackedNodeBit20 has marked the node; 0x80000000
  // alone gives 20.
  const int32_t code = (f & kMotionNear) != 0u ? 10 : 20;
  return code + ((f & (0x20000000u | 0x04000000u)) != 0u ? 1 : 0);
}

void SetTask7TrackedNodeBits18() {
  MarkTracked(0x18000000u, [](uint32_t f) { return (f & 0x08000000u) == 0u; });
}
void SetTask7TrackedNodeBits60() {
  MarkTracked(0x60000000u, [](uint32_t f) { return (f & kMotionNear) == 0u; });
}
void SetTask7TrackedNodeBit20() {
  MarkTracked(0x20000000u, [](uint32_t f) { return (f & kMotionNear) != 0u; });
}

}  // namespace korvend::nodes
