#pragma once
// The orientation solver of kind-2 nodes: the aim form turns the node's first
// child to face the end node's animated target, the two-bone form bends the
// two nodes below it by the law of cosines so that the chain's end lies on
// the target. Targets come from the end node's translation channels, in the
// figure's frame or relative to the solved node, offset or replaced through
// the solver state's four slots, and blended from a captured target.

#include "game/figures/pose/pose_records.h"
#include "game/math/matrix_stack.h"

#include <cstdint>

namespace korvend::figures {

// With the top holding N's pose: orients N's chain by N's form (1 aim, 2 two
// bones) and stores the oriented nodes' pose matrices.
void SolveNodeOrientation(PoseRigNode& node, uint16_t anim_flags, float t);
// The slots naming the end node's index, in order: each reports the target,
// then replaces (mode bit 0) or offsets (bit 1) it; its mode becomes 0.
void ApplyPoseTargetSlots(PoseRigNode& end_node);
// Copy slot n (0..3) in from, or out to, eight words at a guest address.
void StorePoseTargetSlot(uint32_t n, GuestPtr<be_u32> source);
void LoadPoseTargetSlot(uint32_t n, GuestPtr<be_u32> destination);
// The angle opposite c in the triangle of sides a, b, c:
// cos = (a² + b² - c²) / (K a b), clamped to [-1, 1] with sine 0 when
// clamped, else sine = √(1 - cos²), negative when side is 0.
void SolveTriangleAngle(float a, float b, float c, int32_t side, float& sine, float& cosine);
// Turns the top about z so that its x axis points at (v.x, v.y), makes v
// (length, 0, v.z) and returns atan2(v.y, v.x); when v.x² + v.y² is within
// the aim threshold it changes nothing and returns 0.
float AimNodeByVector(math::Vec3Ptr v);
// The same about y in the x-z plane: returns atan2(v.z, v.x).
float AimNodeByVectorAlt(math::Vec3Ptr v);
// A node's scale channels onto the turned top, with capture and blend.
void ApplyPoseScaleStep(PoseRigNode& node, float t);

}  // namespace korvend::figures
