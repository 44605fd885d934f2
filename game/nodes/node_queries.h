#pragma once
// The queries of task 7's nodes by node id that others aim, time and place
// with: the position and rotation, the aim point (a locked node's lock
// point), the secondary vector and its part relative to the anchor, the
// objectives' time hand-over to a node's animation, the path seek toward a
// depth, and the model's level. Each finds the node as the lookup rule
// says (the last node with the id) and answers 0 without task 7 or the
// node, out unchanged.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

// `position` into out (when given); 1.
int32_t GetTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out);
// `rotation` into out (when given); 1.
int32_t GetTask7NodeAngles(int32_t node_id, GuestPtr<be_f32> out);
// A locked node's lock point (its lock-point record `pointIndex` turned by
// the world matrix onto `position`; the position itself without records,
// with index -1 or an index past the node's kind's records) and 1; the
// position of a node that is not locked and 0.
int32_t EvalTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out);
// For a node with flag 0x01000000 and without 0x100: `secondaryVector`
// into out_vector and, less `anchorVector` unless the node is
// frame-relative, into out_relative (each when given); 1. Otherwise 0 and
// nothing written.
int32_t GetTask7NodeSecondaryPair(int32_t node_id, GuestPtr<be_f32> out_vector, GuestPtr<be_f32> out_relative);
int32_t GetTask7NodeSecondary(int32_t node_id, GuestPtr<be_f32> out);
// The node's animation bound again, advanced by `animRate` x step and its
// time kept in `postReleaseTimer`; 1, or 0 for a node that is not in use
// with flag 0x01000000.
int32_t ComputeTask7NodeValue(int32_t node_id, float step);
// While the frame has not reached the node's start depth, steps the node's
// path animation until its depth has passed (frame depth + step - start
// depth); `age` holds the time searched. 1 when found or already started;
// 0 when the animation ends first, when a step leaves its time unchanged,
// or for a node that is not in use with flag 0x01000000.
int32_t SeekTask7NodePath(int32_t node_id, float step);
// The level stored on the node's model instance (clamped into [0, 1]); the
// null instance's answer without the node.
float SetTask7NodeModelLevel(int32_t node_id, float level);

}  // namespace korvend::nodes
