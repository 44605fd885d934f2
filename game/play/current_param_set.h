#pragma once
// The current parameter set: the copy of the stage's lighting and fog set
// that the frame's light, fog and render code reads. Nothing selects or
// blends sets yet, so the copy holds one stand-in set from image load on: a
// directional main light in entry 0 and everything else off.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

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

struct ParamSetBody {
  ParamLightEntry lights[kParamSetLightCount];
  be_i32 fog_enabled;
  uint8_t pad_3020[76];
  be_f32 luminance_scale;
  uint8_t pad_3100[120];
  be_i32 key_light_slot;  // the light key of the slots' frame lights
  uint8_t pad_3224[84];
  be_i32 vertex_block_index;
  uint8_t pad_3312[4];
};
KORVEND_RECORD_SIZE(ParamSetBody, 3316);
KORVEND_FIELD_AT(ParamSetBody, fog_enabled, 3016);
KORVEND_FIELD_AT(ParamSetBody, luminance_scale, 3096);
KORVEND_FIELD_AT(ParamSetBody, key_light_slot, 3220);
KORVEND_FIELD_AT(ParamSetBody, vertex_block_index, 3308);

struct CurrentParamSetRecord {
  be_u32 key;           // the key of the set last copied
  be_u32 body_address;  // that set's body
  ParamSetBody body;
};
KORVEND_RECORD_SIZE(CurrentParamSetRecord, 3324);
KORVEND_FIELD_AT(CurrentParamSetRecord, body, 8);

extern ImageConstant<CurrentParamSetRecord> gCurrentParamSet;

// The current body's guest address; stores the key word through key_out
// when it is not 0.
GuestPtr<ParamSetBody> GetCurrentParamSet(GuestPtr<be_u32> key_out);

}  // namespace korvend::play
