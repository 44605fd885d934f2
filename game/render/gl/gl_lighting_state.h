#pragma once
// The fog and lighting groups of the render-state block: the fog parameters,
// eight lights, the light-model ambient colour and a material per face. The
// setters only record; the constant uploads turn them into shader constants.
// Colours are R, G, B, A and vectors x, y, z, w, all as floats.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlLightCount = 8;

struct GlFogState {
  uint8_t enabled;  // GL_FOG
  uint8_t pad_1[3];
  be_f32 color[4];
  be_f32 density;
  be_f32 start;
  be_f32 end;
  be_f32 scale;  // derived from start and end
  be_f32 index;  // GL_FOG_INDEX, converted from a signed integer
  be_u32 mode;   // as passed
};
KORVEND_RECORD_SIZE(GlFogState, 0x2C);
KORVEND_FIELD_AT(GlFogState, color, 0x04);
KORVEND_FIELD_AT(GlFogState, mode, 0x28);

struct GlLightRecord {
  uint8_t enabled;  // GL_LIGHT0 + n
  uint8_t pad_1[3];
  be_f32 ambient[4];
  be_f32 diffuse[4];
  be_f32 specular[4];
  be_f32 position[4];  // eye space unless w is the directional mark
  be_f32 constant_attenuation;
  be_f32 linear_attenuation;
  be_f32 quadratic_attenuation;
  be_f32 spot_exponent;
  be_f32 spot_direction[3];  // eye space, not normalised
  be_f32 spot_cutoff_cos;    // cosine of the cut-off angle
};
KORVEND_RECORD_SIZE(GlLightRecord, 0x64);
KORVEND_FIELD_AT(GlLightRecord, position, 0x34);
KORVEND_FIELD_AT(GlLightRecord, spot_direction, 0x54);

struct GlMaterial {
  be_f32 ambient[4];
  be_f32 diffuse[4];
  be_f32 specular[4];
  be_f32 emission[4];
  be_f32 shininess[4];  // the one value in all four
};
KORVEND_RECORD_SIZE(GlMaterial, 0x50);

struct GlLightingState {
  GlLightRecord lights[kGlLightCount];  // GL_LIGHT0 .. GL_LIGHT7
  be_f32 light_model_ambient[4];
  GlMaterial front_material;
  GlMaterial back_material;
  uint8_t lighting_enabled;  // GL_LIGHTING
  uint8_t pad_3d1[3];
  be_u32 shade_model;
  uint8_t color_material_enabled;  // GL_COLOR_MATERIAL
  uint8_t pad_3d9[3];
  be_u32 color_material_face;  // GL_FRONT_AND_BACK; nothing changes it
  be_u32 color_material_mode;  // GL_AMBIENT_AND_DIFFUSE; nothing changes it
};
KORVEND_RECORD_SIZE(GlLightingState, 0x3E4);
KORVEND_FIELD_AT(GlLightingState, light_model_ambient, 0x320);
KORVEND_FIELD_AT(GlLightingState, front_material, 0x330);
KORVEND_FIELD_AT(GlLightingState, back_material, 0x380);
KORVEND_FIELD_AT(GlLightingState, lighting_enabled, 0x3D0);
KORVEND_FIELD_AT(GlLightingState, shade_model, 0x3D4);
KORVEND_FIELD_AT(GlLightingState, color_material_enabled, 0x3D8);
KORVEND_FIELD_AT(GlLightingState, color_material_mode, 0x3E0);

}  // namespace korvend::render
