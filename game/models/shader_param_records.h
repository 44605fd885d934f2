#pragma once
// The registry's shader-parameter records: 256 per draw pass, handed out in
// order, each feeding vertex-program parameters 10..13 and the fragment
// colour of exactly the next sprite draw through the sprite's before- and
// after-draw hooks.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::models {

struct ShaderParamRecord {
  be_f32 vertex[8];  // pairs of parameters 10, 11, 12 and 13
  be_f32 colour[4];  // (one, one, one, draw value): the colour's factors
  be_f32 saved_colour[4];
};
KORVEND_RECORD_SIZE(ShaderParamRecord, 64);
KORVEND_FIELD_AT(ShaderParamRecord, colour, 32);
KORVEND_FIELD_AT(ShaderParamRecord, saved_colour, 48);

inline constexpr uint32_t kShaderParamFirstIndex = 10;
inline constexpr uint32_t kShaderParamVertexCount = 8;

// The next record of the published registry, or 0 without a registry or
// with all 256 in use this pass.
uint32_t TakeShaderParamRecord();
// When the record is not 0: colour (one, one, one, v), the eight floats at
// `params` (the default value each when 0) as vertex parameters, and the two
// hooks with the record installed for the next sprite draw.
void PrepareShaderParamRecord(uint32_t record, uint32_t params, float v);
// The same with the eight floats from the host (the record not 0).
void FillShaderParamRecord(uint32_t record, const float* params, float v);
// The before-draw hook: parameter 10 + k = (p[2k], p[2k + 1], d, d) with d
// the default value, the fragment colour saved and scaled by the colour.
void ApplyShaderParamRecord(uint32_t record);
// The after-draw hook: parameters 10..13 set to the default value and the
// saved fragment colour restored.
void RestoreShaderParamRecord(uint32_t record);

}  // namespace korvend::models
