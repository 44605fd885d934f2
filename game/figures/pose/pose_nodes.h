#pragma once
// The solver state set before each solve and the local transform of an
// ordinary node: its nine channels evaluated into a translation, an Euler
// rotation and a scale, blended from a captured pose, and multiplied onto the
// matrix-stack top.

#include "game/figures/pose/pose_records.h"

#include <cstdint>

namespace korvend::figures {

// Flags without 0x8 and 0x10, the blend factor, yaw offset and node indices;
// the root height delta and root offset become 0. The slots are kept.
void SetPoseSolverState(uint32_t flags, float blend_factor, float yaw_offset, uint32_t root_node, uint32_t yaw_node);
void ApplyNodeChannels(PoseRigNode& node, float t);
// current := the Euler angles of the rotation t of the way from captured to
// current, blended through their matrices. Leaves the matrix stack as it was.
void BlendEulerRotation(be_f32* current, const be_f32* captured, float t);
// Rows 0-2 of out's upper 3x3: an orthonormal basis t of the way from b to a.
// A row whose length is within kPoseEpsilon is not normalised (row 0 is still
// written, rows 1 and 2 are not); elements 3, 7, 11 and row 3 are never written.
void BuildNodeBasis(be_f32* out, const be_f32* a, const be_f32* b, float t);

}  // namespace korvend::figures
