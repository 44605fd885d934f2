#pragma once
// A sprite element drawn with a shader that samples a copy of the frame
// drawn so far: the routine of a deferred sprite record, called by the
// sprite pass with the address of its CaptureRecord.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::camera {

struct CaptureRecord {
  be_i32 sprite_id;  // package slot << 16 | element
  be_f32 fade;       // the fragment program's alpha
  be_f32 warp_strength;
  be_u32 flags;  // bit 31: clockwise front faces
};
KORVEND_RECORD_SIZE(CaptureRecord, 16);
KORVEND_FIELD_AT(CaptureRecord, fade, 4);
KORVEND_FIELD_AT(CaptureRecord, warp_strength, 8);
KORVEND_FIELD_AT(CaptureRecord, flags, 12);

inline constexpr uint32_t kCaptureClockwise = 0x80000000u;

// 0x821A7598: nothing for a null record.
void DrawCapturedFrameEffect(uint32_t record);
// Returns at once; only the title image's tables name it.
void EmptyRoutineC();

}  // namespace korvend::camera
