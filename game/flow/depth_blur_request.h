#pragma once
// The focus effect's first half, the draw routine of kind-5 screen effects
// (the handler word 0x8201DF98 holds it too): a 256-entry table over
// the 8-bit depth scale, zero in a band around the depth the default view
// looks at and rising towards both ends, uploaded as a 256 x 1 luminance
// texture into render target 18 or 19 for the depth-blur composite.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

// The request words this routine reads; the screen effects own the rest.
struct DepthBlurRequestWords {
  uint8_t reserved_0[28];
  be_u32 near_width;  // table steps of the near ramp; 0 counts as 1
  be_u32 far_width;   // table steps of the far ramp; 0 counts as 1
};
KORVEND_RECORD_SIZE(DepthBlurRequestWords, 36);
KORVEND_FIELD_AT(DepthBlurRequestWords, near_width, 28);
KORVEND_FIELD_AT(DepthBlurRequestWords, far_width, 32);

inline constexpr uint32_t kDepthBlurTableSize = 256;
using DepthBlurTable = std::array<uint8_t, kDepthBlurTableSize>;

// The band in table indices: near ramp below lo, zero up to hi, far ramp
// from hi; each ramp climbs its rate per step (as a fraction of 2^32).
struct DepthBlurBand {
  bool sharp_everywhere;  // the band term reached the unit level: no blur at all
  uint32_t lo;
  uint32_t hi;
  uint32_t near_rate;
  uint32_t far_rate;
};

// eye_z: the focus point's eye-space depth (negative in front of the eye).
DepthBlurBand ComputeDepthBlurBand(float eye_z, float near_distance, float far_distance, uint32_t near_width,
                                   uint32_t far_width);
void BuildDepthBlurTable(const DepthBlurBand& band, DepthBlurTable& table);

// Nothing when the default view has no focus point.
void DrawDepthBlurRequest(uint32_t work_area, uint32_t request);

}  // namespace korvend::flow
