#pragma once
// Small vector steps the pose code shares: copies between a node's vec3
// fields and the guest address of a field for the matrix stack.

#include "game/math/matrix_stack.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::figures {

inline void CopyVec3(be_f32* to, const be_f32* from) {
  to[0] = from[0].get();
  to[1] = from[1].get();
  to[2] = from[2].get();
}

inline void SetVec3(be_f32* to, float x, float y, float z) {
  to[0] = x;
  to[1] = y;
  to[2] = z;
}

inline math::Vec3Ptr GuestVec(be_f32* v) { return GuestPtrTo(v); }

// True when some component lies farther than kPoseEpsilon from 1: the scale
// is applied only then.
bool ScaleDiffersFromOne(const be_f32* s);

}  // namespace korvend::figures
