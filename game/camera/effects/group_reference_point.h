#pragma once
// A group's reference point (point 4): its record's group point when the
// object belongs to a record, else the stage's own.

#include "game/camera/effects/trail_bursts.h"
#include "game/math/matrix_stack.h"
#include "game/figures/brmv_points.h"

#include <cstdint>

namespace korvend::camera {

inline void GetGroupReferencePoint(int32_t record_index, math::Vec3Ptr out) {
  if (record_index < 0) {
    figures::GetBrmvPointPosition(kReferencePoint, out);
  } else {
    figures::GetBrmvGroupPointPosition(kReferencePoint, static_cast<uint32_t>(record_index), out);
  }
}

}  // namespace korvend::camera
