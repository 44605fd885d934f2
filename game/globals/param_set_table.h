#pragma once
// The 28 parameter sets: the lighting and fog environments of the stages,
// compiled into the image. Their keys, classes and explicit light entries
// are image data; an initialiser per set completes each record before main
// with the default light vectors and the 75-word scalar block.

#include "game/object_pool/param_sets/param_set_body.h"
#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::globals {

struct ParamSet {
  be_u32 key;
  be_u32 class_word;  // the low two bits are the set's class
  object_pool::ParamSetBody body;
  be_u32 unused;
};
KORVEND_RECORD_SIZE(ParamSet, 3328);
KORVEND_FIELD_AT(ParamSet, key, 0);
KORVEND_FIELD_AT(ParamSet, class_word, 4);
KORVEND_FIELD_AT(ParamSet, body.lights, 8);
KORVEND_FIELD_AT(ParamSet, body.fog_enabled, 3024);
KORVEND_FIELD_AT(ParamSet, body.fog_mode, 3028);
KORVEND_FIELD_AT(ParamSet, body.fog_color, 3032);
KORVEND_FIELD_AT(ParamSet, body.fog_start, 3048);
KORVEND_FIELD_AT(ParamSet, body.fog_end, 3052);
KORVEND_FIELD_AT(ParamSet, body.fog_density, 3056);
KORVEND_FIELD_AT(ParamSet, body.scattering.scale_count, 3060);
KORVEND_FIELD_AT(ParamSet, body.scattering.first_amount, 3064);
KORVEND_FIELD_AT(ParamSet, body.luminance.brightness.mode, 3080);
KORVEND_FIELD_AT(ParamSet, body.luminance.brightness.step_numerator, 3084);
KORVEND_FIELD_AT(ParamSet, body.sun_level.enable, 3128);
KORVEND_FIELD_AT(ParamSet, body.model_level.enable, 3152);
KORVEND_FIELD_AT(ParamSet, body.model_level.full_coverage, 3156);
KORVEND_FIELD_AT(ParamSet, body.model_level.min_coverage, 3160);
KORVEND_FIELD_AT(ParamSet, body.flash_level.enable, 3188);
KORVEND_FIELD_AT(ParamSet, body.flash_level.full_coverage, 3192);
KORVEND_FIELD_AT(ParamSet, body.flash_level.min_coverage, 3196);
KORVEND_FIELD_AT(ParamSet, body.status_brightness, 3224);
KORVEND_FIELD_AT(ParamSet, body.key_light_slot, 3228);
KORVEND_FIELD_AT(ParamSet, body.colour7_a, 3232);
KORVEND_FIELD_AT(ParamSet, body.blur_pass_count, 3244);
KORVEND_FIELD_AT(ParamSet, body.blur_spread, 3248);
KORVEND_FIELD_AT(ParamSet, body.shade_enabled, 3252);
KORVEND_FIELD_AT(ParamSet, body.shade_mode, 3256);
KORVEND_FIELD_AT(ParamSet, body.shade_levels, 3260);
KORVEND_FIELD_AT(ParamSet, body.shade_vector, 3268);
KORVEND_FIELD_AT(ParamSet, body.sdcl_selector, 3280);
KORVEND_FIELD_AT(ParamSet, body.sdcl_half_size, 3284);
KORVEND_FIELD_AT(ParamSet, body.sdcl_eye, 3288);
KORVEND_FIELD_AT(ParamSet, body.sdcl_scroll_rate, 3300);
KORVEND_FIELD_AT(ParamSet, body.scene_to_render_target, 3312);
KORVEND_FIELD_AT(ParamSet, body.vertex_block_index, 3316);
KORVEND_FIELD_AT(ParamSet, body.scene_effect_value, 3320);
KORVEND_FIELD_AT(ParamSet, unused, 3324);

inline constexpr uint32_t kParamSetCount = 28;
inline constexpr uint32_t kParamSetTableAddress = 0x82541F20;
using ParamSetTable = std::array<ParamSet, kParamSetCount>;
extern ImageConstant<ParamSetTable> kParamSetTable;  // 0x82541F20

inline constexpr uint32_t ParamSetAddress(uint32_t set) { return kParamSetTableAddress + sizeof(ParamSet) * set; }

// What initialiser k writes into set k: its first default light entry, the
// integer fields as given and the float fields as the addresses of the image
// constants they copy.
inline constexpr uint32_t kParamSetIntegerFields = 16;
inline constexpr uint32_t kParamSetFloatFields = 51;
inline constexpr uint32_t kParamSetScalarBlock = 3024;
inline constexpr uint32_t kParamSetScalarWords = 75;

struct ParamSetInit {
  uint32_t first_default_entry;
  int32_t integers[kParamSetIntegerFields];  // at kIntegerFieldOffsets
  uint32_t floats[kParamSetFloatFields];     // image-constant offsets from 0x82000000, at kFloatFieldOffsets
};

inline constexpr uint32_t kIntegerFieldOffsets[kParamSetIntegerFields] = {3024, 3060, 3080, 3128, 3152, 3156, 3160, 3188, 3192, 3196, 3228, 3244, 3252, 3256, 3312, 3316};
inline constexpr uint32_t kFloatFieldOffsets[kParamSetFloatFields] = {
    3032, 3036, 3040, 3044, 3048, 3052, 3064, 3068, 3072, 3076, 3084, 3088, 3092, 3096, 3100, 3104, 3108,
    3112, 3116, 3120, 3124, 3132, 3136, 3140, 3144, 3148, 3164, 3168, 3172, 3180, 3184, 3200, 3204, 3208,
    3212, 3216, 3220, 3224, 3232, 3236, 3240, 3248, 3260, 3264, 3268, 3272, 3276, 3284, 3288, 3308, 3320,
};

// The fields that every set gives the same value.
inline constexpr uint32_t kFogModeOffset = 3028;
inline constexpr int32_t kFogModeLinear = 0x2601;
inline constexpr uint32_t kReserveWordOffset = 3280;
inline constexpr uint32_t kSharedFloatOffsets[] = {3056, 3176, 3292, 3296, 3300, 3304};
inline constexpr uint32_t kSharedFloatSources[] = {0x00F7C, 0x250B8, 0x012B8, 0x00F7C, 0x00F7C, 0x00F7C};
inline constexpr uint32_t kImageConstantBase = 0x82000000;

extern const ParamSetInit kParamSetInits[kParamSetCount];

// Initialiser k: the default vectors from the first default entry on and the
// scalar block of set k; nothing else of the record.
void InitParamSet(uint32_t set);

std::span<GuestGlobalBase* const> ParamSetGlobals();
std::span<const GuestFunctionDef> ParamSetFunctions();

}  // namespace korvend::globals
