#pragma once
// Emitter slots: the 32-slot table an emitter object's record index
// selects, holding the sprite's motion, size, fade and the record its
// captured-frame draw reads; the kinds' configs and the spawn descriptor.

#include "game/camera/effects/captured_frame_sprite.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::camera {

inline constexpr int32_t kEmitterSlotCount = 32;
inline constexpr int32_t kEmitterKindCount = 2;

struct EmitterSlot {
  be_f32 position[3];
  be_f32 position_w;
  uint8_t flag;  // cleared by the release
  uint8_t unused_17[3];
  be_f32 angles[3];
  be_f32 size[3];
  CaptureRecord capture;  // handed to the captured-frame draw
  be_f32 slot_age;        // game-clock units since the claim
  be_i32 emitter_kind;
  be_i32 kind_param;  // -1..11, -1 none
  be_f32 drift[3];
  be_f32 emitter_matrix[16];
  be_u32 push_flag;
  be_f32 emitter_scale[3];
  be_f32 lifetime;
  uint8_t slot_active;  // 1 while the slot belongs to an object
  uint8_t slot_in_use;  // 1 once the claim completed; 0 free
  uint8_t unused_170[2];
  be_u32 owner;
};
KORVEND_RECORD_SIZE(EmitterSlot, 176);
KORVEND_FIELD_AT(EmitterSlot, flag, 16);
KORVEND_FIELD_AT(EmitterSlot, angles, 20);
KORVEND_FIELD_AT(EmitterSlot, size, 32);
KORVEND_FIELD_AT(EmitterSlot, capture, 44);
KORVEND_FIELD_AT(EmitterSlot, slot_age, 60);
KORVEND_FIELD_AT(EmitterSlot, emitter_kind, 64);
KORVEND_FIELD_AT(EmitterSlot, kind_param, 68);
KORVEND_FIELD_AT(EmitterSlot, drift, 72);
KORVEND_FIELD_AT(EmitterSlot, emitter_matrix, 84);
KORVEND_FIELD_AT(EmitterSlot, push_flag, 148);
KORVEND_FIELD_AT(EmitterSlot, emitter_scale, 152);
KORVEND_FIELD_AT(EmitterSlot, lifetime, 164);
KORVEND_FIELD_AT(EmitterSlot, slot_active, 168);
KORVEND_FIELD_AT(EmitterSlot, slot_in_use, 169);
KORVEND_FIELD_AT(EmitterSlot, owner, 172);

inline constexpr uint32_t kEmitterSlotTableSize = kEmitterSlotCount * sizeof(EmitterSlot);

struct EmitterKindConfig {
  be_f32 default_lifetime;
  be_f32 start_size[3];
  be_f32 size_step[3];
  be_f32 start_warp;
  be_u32 auto_release;
  be_i32 capture_sprite_id;
  be_f32 start_angles[3];
  be_f32 angle_step[3];
  be_i32 overlay_sprite_id;  // -1 = none
};
KORVEND_RECORD_SIZE(EmitterKindConfig, 68);
KORVEND_FIELD_AT(EmitterKindConfig, size_step, 16);
KORVEND_FIELD_AT(EmitterKindConfig, auto_release, 32);
KORVEND_FIELD_AT(EmitterKindConfig, start_angles, 40);
KORVEND_FIELD_AT(EmitterKindConfig, overlay_sprite_id, 64);

// Four optional addresses: position, matrix, scale, lifetime.
struct EmitterDescriptor {
  be_u32 position;
  be_u32 matrix;
  be_u32 scale;
  be_u32 lifetime;
};
KORVEND_RECORD_SIZE(EmitterDescriptor, 16);

// Three floats the fan bursts read, zero, just ahead of the table pointer.
struct EmitterTableWords {
  be_f32 fan_shift[3];
  be_u32 table;  // 0 while the effect manager does not hold one
};
KORVEND_RECORD_SIZE(EmitterTableWords, 16);
extern GuestGlobal<EmitterTableWords> gEmitterTableWords;

// Slot i, or null without a table or for i outside 0..31.
EmitterSlot* EmitterSlotAt(int32_t i);

}  // namespace korvend::camera
