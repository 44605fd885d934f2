#pragma once
// The spray effect's object and its kinds' records: a position, a
// direction and a placement matrix, five children (a jet, a tail, a head
// and two cones) and the word of the owner that holds it.

#include "game/camera/effects/group_records.h"
#include "game/effects/effect_objects.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::camera {

inline constexpr int32_t kJetLimit = 16;
inline constexpr int32_t kConeLimit = 48;
inline constexpr uint32_t kSprayObjectType = 16;

// SprayFlags: given a matrix, entries carry word 8, cones scale by distance.
inline constexpr uint32_t kSprayHasMatrix = 0x1u;
inline constexpr uint32_t kSprayCarriedWord = 0x2u;
inline constexpr uint32_t kSprayDistanceScaled = 0x4u;

struct SprayObject {
  be_u32 flags;
  be_u32 type;
  be_u32 run_state;
  be_u32 age;
  be_u32 reserved;
  be_u32 update_routine;
  be_u32 release_routine;
  be_u32 draw_routine;
  be_i32 kind;
  be_f32 position[3];
  be_f32 direction[3];
  be_f32 matrix[16];
  be_u32 spray_kind;
  be_u32 jet;
  be_u32 tail;
  be_u32 head;
  be_u32 cone_a;
  be_u32 cone_b;
  be_u32 holder;
  be_u32 spray_flags;
  uint8_t rest[512];
};
KORVEND_RECORD_SIZE(SprayObject, 668);
KORVEND_FIELD_AT(SprayObject, update_routine, 20);
KORVEND_FIELD_AT(SprayObject, release_routine, 24);
KORVEND_FIELD_AT(SprayObject, position, 36);
KORVEND_FIELD_AT(SprayObject, direction, 48);
KORVEND_FIELD_AT(SprayObject, matrix, 60);
KORVEND_FIELD_AT(SprayObject, spray_kind, 124);
KORVEND_FIELD_AT(SprayObject, jet, 128);
KORVEND_FIELD_AT(SprayObject, cone_b, 144);
KORVEND_FIELD_AT(SprayObject, holder, 148);
KORVEND_FIELD_AT(SprayObject, spray_flags, 152);

// {position, direction, matrix addresses (each 0 = none), flag word}.
struct SprayDescriptor {
  be_u32 position;
  be_u32 direction;
  be_u32 matrix;
  be_u32 flags;
};
KORVEND_RECORD_SIZE(SprayDescriptor, 16);

struct SprayEffectConfig {
  be_u32 unused;
  be_i32 jet_kind;  // 0: no jet
  be_i32 jet_count;
  SpeedRange jet_speed[kJetLimit];
  be_i32 tail_kind;  // negative: none, likewise the head and the cones
  be_i32 head_kind;
  be_i32 cone_kind;
  be_i32 cone_count;
  be_f32 cone_spread;
  be_f32 cone_radius;
  be_f32 cone_speed;
  be_f32 tail_offset[3];
  be_f32 scale;
  be_f32 cone_aim_x;
  be_f32 cone_aim_y;
  be_f32 fade_near;
  be_f32 fade_far;
  be_f32 fade_gain;
};
KORVEND_RECORD_SIZE(SprayEffectConfig, 204);
KORVEND_FIELD_AT(SprayEffectConfig, jet_speed, 12);
KORVEND_FIELD_AT(SprayEffectConfig, tail_kind, 140);
KORVEND_FIELD_AT(SprayEffectConfig, cone_count, 152);
KORVEND_FIELD_AT(SprayEffectConfig, tail_offset, 168);
KORVEND_FIELD_AT(SprayEffectConfig, scale, 180);
KORVEND_FIELD_AT(SprayEffectConfig, fade_gain, 200);

inline constexpr uint32_t kSprayKindMask = 0x3FFFFFFFu;

using SprayEntryArray = std::array<effects::EffectTransformSource, kConeLimit>;
using SprayVectorArray = std::array<std::array<be_f32, 3>, kConeLimit>;

}  // namespace korvend::camera
