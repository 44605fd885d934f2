#pragma once
// The locked nodes the player's aimed shots choose from, and the shot quota
// of each: the lock (node flag 0x08000000) allots `aimedShotLimit` shots,
// `aimedShotCount` counts the aimed ones still under way, and flag
// 0x04000000 marks a node every allotted shot has been aimed at. All read
// the live task 7's locked-node list, rebuilt at every frame end.

#include <cstdint>

namespace korvend::nodes {

// The id of the listed node with a shot left and the smallest selection
// value (the last of equals); -1 for none or without task 7.
int32_t NextPendingTarget();
// Cuts the quota of every listed node not fully locked to the shots aimed
// so far; the number changed (0 without task 7).
int32_t DropPendingLocks();
// 1 when the node's flag 0x00800000 (frame-relative) is set, else 0.
uint32_t IsTargetNodeMarked(int32_t node_id);
// up non-zero: one more shot aimed at the node (within its quota); zero:
// one such shot ended, taking one from both count and quota. Nothing
// without the node.
void AdjustTask7NodeCounter(int32_t node_id, int32_t up);

}  // namespace korvend::nodes
