#pragma once
// A node's damage step: this frame's hits gathered and applied to its
// strength, chain counts paid to the hitter, the lock counters clamped to
// the unit hits left, and on destruction the debris effects, the graded
// explosion cue, the chain object, the score-board marker, the credit and
// the registry mark.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

void ApplyNodeHits(Task7Node& node);
// The gathered amount applied (nothing for 0), with the destruction when the
// strength is used up; `entry_flags` are the node's flags before the hits.
void ApplyNodeHitAmount(Task7Node& node, uint32_t entry_flags);

// A destruction's effect row: the group kind, whether it is the default
// effect (else a group with parameter 1), and where it starts. The ground
// kinds (14-24, 29) choose by the height above the ground and its bits.
struct NodeDestructionEffect {
  int32_t group_kind;
  uint32_t default_effect;
  float origin[3];
};
NodeDestructionEffect PickDestructionEffect(const Task7Node& node, float height_above_ground, uint32_t ground_bits);
// A destruction by the current player counts toward the next chance of an
// overlay comment: the first at once, then every tenth.
void CreditNodeDestruction(Task7Node& node);
// The node's id marked destroyed in the registry (damage -1).
void RegisterNodeDestruction(const Task7Node& node);
// 0 while the game mask's sound bit (0x2) is set; else the cue is asked
// for and the answer is 1.
int32_t PlaySoundUnlessMuted(uint32_t cue);
// The descriptor's bit 0x400: no chain counts, object or marker; on a
// linked node, the link test's source.
bool HasUntalliedDescriptor(const Task7Node& node);
// Actor kind 2's damage: one unit of strength. A unit below 1 counts as 1.
int32_t NodeDamageUnit();

}  // namespace korvend::nodes
