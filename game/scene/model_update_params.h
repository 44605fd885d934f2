#pragma once
// The record an owner clears and fills on its own stack before every update
// of its model instance: this frame's motion inputs, world matrix, position,
// points and its own node overrides. The update routines read it and never
// keep its address.

#include "game/scene/model_instance.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

// Flags (+8), as far as the instance's own routines read them.
inline constexpr uint32_t kParamsPrimary = 0x80000000;
inline constexpr uint32_t kParamsCapture = 0x40000000;        // type 27 captures the matrix
inline constexpr uint32_t kParamsVisible = 0x00800000;        // type 33 is shown
inline constexpr uint32_t kParamsCaptureSecond = 0x00400000;  // type 27's second capture bit
inline constexpr uint32_t kParamsFireEmitPoint = 0x10000000;  // the selected emit point fires

struct ModelUpdateParams {
  be_f32 main_input;
  be_f32 cross_input;
  be_u32 flags;
  be_u32 response_mode;  // 0 blend, else assist
  be_f32 assist_direction;
  be_f32 assist_amount;
  be_f32 speed;
  be_f32 speed_b;
  be_f32 drive;
  be_f32 matrix[16];  // +36: world matrix, row-major
  be_f32 position[3];  // +100: copied with angles into the instance's params
  be_f32 angles[3];    // +112; angles[2] (+120) is the side angle
  be_f32 facing[3];    // +124
  be_f32 player_position[3];
  be_f32 effect_value;  // +148: the flag 0x40 feature's parameter
  be_f32 pose_scale;    // +152: second speed, scales pose +64 in the owner-driven step
  GuestPtr<NodeOverride> overrides;  // +156: ended by node_id -1; 0 = none
  be_i32 key_index;     // +160: element of the model key table
  be_f32 point[3];      // +164
  be_f32 fade;          // +176
  be_i32 actor_kind;    // +180
  be_i32 emit_index;    // +184
  uint8_t pad_188[4];
  be_i32 mounted_kind;  // +192: 3, 4 or 5
  be_f32 offset[3];     // +196: captured by type 27
  be_f32 local_matrix[16];  // +208
  be_f32 view_offset[3];    // +272
};
KORVEND_RECORD_SIZE(ModelUpdateParams, 284);
KORVEND_FIELD_AT(ModelUpdateParams, cross_input, 4);
KORVEND_FIELD_AT(ModelUpdateParams, flags, 8);
KORVEND_FIELD_AT(ModelUpdateParams, response_mode, 12);
KORVEND_FIELD_AT(ModelUpdateParams, assist_direction, 16);
KORVEND_FIELD_AT(ModelUpdateParams, assist_amount, 20);
KORVEND_FIELD_AT(ModelUpdateParams, speed, 24);
KORVEND_FIELD_AT(ModelUpdateParams, speed_b, 28);
KORVEND_FIELD_AT(ModelUpdateParams, drive, 32);
KORVEND_FIELD_AT(ModelUpdateParams, matrix, 36);
KORVEND_FIELD_AT(ModelUpdateParams, position, 100);
KORVEND_FIELD_AT(ModelUpdateParams, angles, 112);
KORVEND_FIELD_AT(ModelUpdateParams, facing, 124);
KORVEND_FIELD_AT(ModelUpdateParams, player_position, 136);
KORVEND_FIELD_AT(ModelUpdateParams, effect_value, 148);
KORVEND_FIELD_AT(ModelUpdateParams, pose_scale, 152);
KORVEND_FIELD_AT(ModelUpdateParams, overrides, 156);
KORVEND_FIELD_AT(ModelUpdateParams, key_index, 160);
KORVEND_FIELD_AT(ModelUpdateParams, point, 164);
KORVEND_FIELD_AT(ModelUpdateParams, fade, 176);
KORVEND_FIELD_AT(ModelUpdateParams, actor_kind, 180);
KORVEND_FIELD_AT(ModelUpdateParams, emit_index, 184);
KORVEND_FIELD_AT(ModelUpdateParams, mounted_kind, 192);
KORVEND_FIELD_AT(ModelUpdateParams, offset, 196);
KORVEND_FIELD_AT(ModelUpdateParams, local_matrix, 208);
KORVEND_FIELD_AT(ModelUpdateParams, view_offset, 272);

}  // namespace korvend::scene
