#pragma once
// Effect objects as the spawned families see them: the pool's common frame
// (flags, type, run state, age, the three routines) followed by each
// family's fields. The image's routine tables and the families' routines
// rely on these offsets.

#include "game/effects/effect_manager_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::camera {

// The frame every family shares (the pool's EffectObject up to +44).
struct SpawnFrame {
  be_u32 flags;
  be_u32 type;
  be_u32 run_state;
  be_u32 age;
  be_u32 reserved;
  be_u32 update_routine;
  be_u32 release_routine;
  be_u32 draw_routine;
  be_i32 kind;
  be_i32 kind_param;
  be_i32 record_index;
  be_f32 position[3];
};
KORVEND_RECORD_SIZE(SpawnFrame, 56);
KORVEND_FIELD_AT(SpawnFrame, kind, 32);
KORVEND_FIELD_AT(SpawnFrame, kind_param, 36);
KORVEND_FIELD_AT(SpawnFrame, record_index, 40);
KORVEND_FIELD_AT(SpawnFrame, position, 44);

// Type 9: kind 0..7, kind parameter -1..11, the burst record's index.
struct BurstObject {
  SpawnFrame frame;
  be_f32 scale;
  uint8_t rest[608];
};
KORVEND_RECORD_SIZE(BurstObject, 668);
KORVEND_FIELD_AT(BurstObject, scale, 56);

// A group: kind word 0 (bit 31 when a matrix was given), the group kind in
// kind_param, the caller's parameter in record_index.
struct GroupObject {
  SpawnFrame frame;
  be_f32 direction[3];
  be_f32 matrix[16];
  uint8_t rest[536];
};
KORVEND_RECORD_SIZE(GroupObject, 668);
KORVEND_FIELD_AT(GroupObject, direction, 56);
KORVEND_FIELD_AT(GroupObject, matrix, 68);

inline constexpr uint32_t kGroupMatrixGiven = 0x80000000u;

// Type 13: kind 0 or 1, the emitter slot's index.
struct EmitterObject {
  SpawnFrame frame;
  be_f32 spawn_matrix[16];
  be_f32 spawn_scale[3];
  be_f32 spawn_lifetime;  // not above zero: the kind's default
  be_u32 owner_handle;    // the owner's word holding this object, 0 = none
  uint8_t rest[528];
};
KORVEND_RECORD_SIZE(EmitterObject, 668);
KORVEND_FIELD_AT(EmitterObject, spawn_matrix, 56);
KORVEND_FIELD_AT(EmitterObject, spawn_scale, 120);
KORVEND_FIELD_AT(EmitterObject, spawn_lifetime, 132);
KORVEND_FIELD_AT(EmitterObject, owner_handle, 136);

inline constexpr uint32_t kBurstObjectType = 9;
inline constexpr uint32_t kEmitterObjectType = 13;

// A routine-table row: claim or init, update, draw, and a fourth word
// (the groups' release routine).
struct RoutineRow {
  be_u32 start;
  be_u32 update;
  be_u32 draw;
  be_u32 release;
};
KORVEND_RECORD_SIZE(RoutineRow, 16);

template <typename T>
T& ObjectAs(uint32_t object) {
  return *GuestRecord<T>(object);
}

}  // namespace korvend::camera
