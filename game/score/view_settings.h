#pragma once
// The view settings: the game view's size in pixels, its aspect and its
// scale against the reference display mode, filled once at start-up from
// the display mode and read everywhere the game needs the screen's size.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::score {

inline constexpr int32_t kDisplayModeCount = 13;  // modes 0..12
inline constexpr int32_t kReferenceDisplayMode = 1;

struct ViewSettings {
  be_i32 mode;
  be_i32 reference_mode;  // the DisplayModeTable entry the scales measure against
  be_f32 width;
  be_f32 height;
  be_f32 aspect;  // width / height
  be_f32 width_scale;
  be_f32 height_scale;  // read with width_scale as one pair
};
KORVEND_RECORD_SIZE(ViewSettings, 28);
KORVEND_FIELD_AT(ViewSettings, width, 8);
KORVEND_FIELD_AT(ViewSettings, height, 12);
KORVEND_FIELD_AT(ViewSettings, aspect, 16);
KORVEND_FIELD_AT(ViewSettings, width_scale, 20);

extern GuestGlobal<ViewSettings> gViewSettings;  // 0x84AE35B4

// Clears the record, clamps `mode` into 0..12 and takes its size, aspect and
// scales (the scales by the initial scale constants).
void InitViewSettings(int32_t mode);
float GetViewWidth();
float GetViewHeight();
// Writes width scale, height scale into out[0], out[1]; null writes nothing.
void GetViewSizeScale(float* out);
// Replaces the size; aspect and scales are divided in double precision.
void SetViewSize(float width, float height);

}  // namespace korvend::score
