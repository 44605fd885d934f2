#pragma once
// The motion of a player-relative node (placement descriptor flag 0x4000):
// its position is the player's plus an offset kept in the motion block,
// around which a phase machine (formation, climb, fall, descent and bank,
// dive, free flight, leaving), a vertical shift, a bank, a weave and the
// orientation are layered.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// The motion block's phase and form bits.
inline constexpr uint32_t kMotionSetUp = 0x80000000;
inline constexpr uint32_t kMotionFreeFlight = 0x40000000;
inline constexpr uint32_t kMotionPlayerBound = 0x20000000;
inline constexpr uint32_t kMotionClimb = 0x10000000;
inline constexpr uint32_t kMotionDive = 0x08000000;
inline constexpr uint32_t kMotionBankStarted = 0x04000000;
inline constexpr uint32_t kMotionLeft = 0x02000000;
inline constexpr uint32_t kMotionReleased = 0x01000000;
inline constexpr uint32_t kMotionVariant = 0x00800000;
inline constexpr uint32_t kMotionBlend = 0x00400000;
inline constexpr uint32_t kMotionHidden = 0x00200000;
inline constexpr uint32_t kMotionReentered = 0x00100000;

// x + (t - x) * time_scale * rate: the difference times the time scale
// rounded to single precision, its product with the rate added in one
// fused step.
float FollowAtRate(float x, float t, float time_scale, float rate);

// The leave test's condition on the node's position and its last
// projection: below the base height and beyond the side exit limit on
// screen, or beyond its leave depth.
bool IsNodeOutOfPlay(const Task7Node& node);

// Marks the node as gone: its left flag, its hidden time and its scoring
// flag cleared. The update keeps it hidden for that time and then starts
// its motion over.
void MarkNodeLeft(Task7Node& node);

// One frame of the node's motion at the game clock rate `time_scale`.
// 0 when the node has left in this frame (kMotionLeft just set, its
// position and rotation untouched), else 1.
uint32_t StepPlayerRelativeMotion(Task7Node& node, float time_scale);

}  // namespace korvend::nodes
