#pragma once
// The scene-brightness parameters of a parameter set: how the brightness
// task adapts its scale, and the settings of its sun, model and flash levels.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

namespace korvend::object_pool {

struct BrightnessAdaptParams {
  be_i32 mode;            // 0 = fixed gain; else the adaptive step (and the scene is measured)
  be_f32 step_numerator;  // divided by the measured scene level
  be_f32 measure_blend;   // the measurement's blend of mean and extremes
  be_f32 scale_min;
  be_f32 scale_max;
  be_f32 fixed_gain;  // mode 0
};
KORVEND_RECORD_SIZE(BrightnessAdaptParams, 24);
KORVEND_FIELD_AT(BrightnessAdaptParams, mode, 0);
KORVEND_FIELD_AT(BrightnessAdaptParams, step_numerator, 4);
KORVEND_FIELD_AT(BrightnessAdaptParams, measure_blend, 8);
KORVEND_FIELD_AT(BrightnessAdaptParams, scale_min, 12);
KORVEND_FIELD_AT(BrightnessAdaptParams, scale_max, 16);
KORVEND_FIELD_AT(BrightnessAdaptParams, fixed_gain, 20);

// Angles in the unit of the radians-to-degrees scale.
struct SunLevelParams {
  be_i32 enable;
  be_f32 full_angle;  // at or below: the light counts as fully in view
  be_f32 out_angle;   // at or beyond: out of view
  be_f32 level;       // immediate level
  be_f32 adapted_level;
  be_f32 adapt_time;
};
KORVEND_RECORD_SIZE(SunLevelParams, 24);
KORVEND_FIELD_AT(SunLevelParams, enable, 0);
KORVEND_FIELD_AT(SunLevelParams, full_angle, 4);
KORVEND_FIELD_AT(SunLevelParams, out_angle, 8);
KORVEND_FIELD_AT(SunLevelParams, level, 12);
KORVEND_FIELD_AT(SunLevelParams, adapted_level, 16);
KORVEND_FIELD_AT(SunLevelParams, adapt_time, 20);

// The model level's and the flash level's envelope. Coverages are integers
// that a factor of the image turns into screen shares.
struct LevelParams {
  be_i32 enable;
  be_i32 full_coverage;
  be_i32 min_coverage;
  be_f32 start_level;
  be_f32 second_level;
  be_f32 switch_time;
  be_f32 ramp_start;
  be_f32 ramp_end;
  be_f32 blend_time;
};
KORVEND_RECORD_SIZE(LevelParams, 36);
KORVEND_FIELD_AT(LevelParams, enable, 0);
KORVEND_FIELD_AT(LevelParams, full_coverage, 4);
KORVEND_FIELD_AT(LevelParams, min_coverage, 8);
KORVEND_FIELD_AT(LevelParams, start_level, 12);
KORVEND_FIELD_AT(LevelParams, second_level, 16);
KORVEND_FIELD_AT(LevelParams, switch_time, 20);
KORVEND_FIELD_AT(LevelParams, ramp_start, 24);
KORVEND_FIELD_AT(LevelParams, ramp_end, 28);
KORVEND_FIELD_AT(LevelParams, blend_time, 32);

}  // namespace korvend::object_pool
