#pragma once
// The parameter-set body: the lights, fog and further scene values of one
// stage environment, as the compiled-in sets and the working copy hold it.
// Body offsets are the set record's offsets minus 8.

#include "game/object_pool/param_sets/brightness_params.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::object_pool {

inline constexpr int kParamSetLightCount = 29;  // the end record included
inline constexpr uint32_t kParamSetLightEnd = 255;

// One light of the set's list: the light entry it drives, then the light.
struct ParamLightEntry {
  be_u32 slot;  // the light entry; 255 ends the list
  be_i32 kind;  // 3 directional, 1 point
  be_f32 direction[3];
  be_f32 position[3];
  be_f32 diffuse[4];
  be_f32 specular[4];
  be_f32 ambient_secondary[4];
  be_f32 ambient[4];
  be_f32 atten_start;
  be_f32 atten_end;
};
KORVEND_RECORD_SIZE(ParamLightEntry, 104);
KORVEND_FIELD_AT(ParamLightEntry, slot, 0);
KORVEND_FIELD_AT(ParamLightEntry, kind, 4);
KORVEND_FIELD_AT(ParamLightEntry, diffuse, 32);
KORVEND_FIELD_AT(ParamLightEntry, atten_end, 100);

// The main light's scattering coefficients.
struct ScatteringBlock {
  be_i32 scale_count;  // taken as a float, times scale
  be_f32 first_amount;
  be_f32 phase;
  be_f32 second_amount;
  be_f32 scale;
};
KORVEND_RECORD_SIZE(ScatteringBlock, 20);
KORVEND_FIELD_AT(ScatteringBlock, first_amount, 4);
KORVEND_FIELD_AT(ScatteringBlock, phase, 8);
KORVEND_FIELD_AT(ScatteringBlock, second_amount, 12);
KORVEND_FIELD_AT(ScatteringBlock, scale, 16);

// The scene brightness's adaptation, then the luminance-based colour
// adjustment: a scale and five levels.
struct LuminanceBlock {
  BrightnessAdaptParams brightness;
  be_f32 luminance_scale;
  be_f32 levels[5];
};
KORVEND_RECORD_SIZE(LuminanceBlock, 48);
KORVEND_FIELD_AT(LuminanceBlock, brightness, 0);
KORVEND_FIELD_AT(LuminanceBlock, luminance_scale, 24);
KORVEND_FIELD_AT(LuminanceBlock, levels, 28);

struct ParamSetBody {
  ParamLightEntry lights[kParamSetLightCount];
  be_i32 fog_enabled;
  be_i32 fog_mode;  // a GL fog mode enumerant
  be_f32 fog_color[4];
  be_f32 fog_start;
  be_f32 fog_end;
  be_f32 fog_density;
  ScatteringBlock scattering;
  LuminanceBlock luminance;
  SunLevelParams sun_level;
  LevelParams model_level;
  LevelParams flash_level;
  be_f32 status_brightness;  // the brightness while the player status flag is set
  be_i32 key_light_slot;  // the light key of the slots' frame lights
  be_f32 colour7_a;
  be_f32 colour7_b;  // sent as 1 - this
  be_f32 colour7_c;
  be_i32 blur_pass_count;  // the soft shadow's blur passes (the frame-buffer copy pass): 0, 5 or 6
  be_f32 blur_spread;      // how far the blur's taps step
  be_i32 shade_enabled;
  be_i32 shade_mode;
  be_f32 shade_levels[2];
  be_f32 shade_vector[3];
  be_i32 sdcl_selector;  // 'SDCL''s projected texture: 0 draws it
  be_f32 sdcl_half_size;
  be_f32 sdcl_eye[3];
  be_f32 sdcl_scroll_rate[3];
  be_i32 scene_to_render_target;  // the scene pass renders into render target 11
  be_i32 vertex_block_index;
  be_f32 scene_effect_value;  // handed to the scene effects' linked objects
};
KORVEND_RECORD_SIZE(ParamSetBody, 3316);
KORVEND_FIELD_AT(ParamSetBody, fog_enabled, 3016);
KORVEND_FIELD_AT(ParamSetBody, fog_mode, 3020);
KORVEND_FIELD_AT(ParamSetBody, fog_color, 3024);
KORVEND_FIELD_AT(ParamSetBody, fog_start, 3040);
KORVEND_FIELD_AT(ParamSetBody, fog_end, 3044);
KORVEND_FIELD_AT(ParamSetBody, fog_density, 3048);
KORVEND_FIELD_AT(ParamSetBody, scattering, 3052);
KORVEND_FIELD_AT(ParamSetBody, luminance, 3072);
KORVEND_FIELD_AT(ParamSetBody, sun_level, 0xC30);
KORVEND_FIELD_AT(ParamSetBody, model_level, 0xC48);
KORVEND_FIELD_AT(ParamSetBody, flash_level, 0xC6C);
KORVEND_FIELD_AT(ParamSetBody, status_brightness, 0xC90);
KORVEND_FIELD_AT(ParamSetBody, colour7_a, 3224);
KORVEND_FIELD_AT(ParamSetBody, colour7_b, 3228);
KORVEND_FIELD_AT(ParamSetBody, colour7_c, 3232);
KORVEND_FIELD_AT(ParamSetBody, key_light_slot, 3220);
KORVEND_FIELD_AT(ParamSetBody, blur_pass_count, 3236);
KORVEND_FIELD_AT(ParamSetBody, shade_enabled, 3244);
KORVEND_FIELD_AT(ParamSetBody, shade_vector, 3260);
KORVEND_FIELD_AT(ParamSetBody, sdcl_half_size, 3276);
KORVEND_FIELD_AT(ParamSetBody, sdcl_scroll_rate, 3292);
KORVEND_FIELD_AT(ParamSetBody, scene_to_render_target, 3304);
KORVEND_FIELD_AT(ParamSetBody, vertex_block_index, 3308);
KORVEND_FIELD_AT(ParamSetBody, scene_effect_value, 3312);

}  // namespace korvend::object_pool
