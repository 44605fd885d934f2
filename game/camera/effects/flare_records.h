#pragma once
// Screen flares: the source record a caller hands over, the four slots of
// the static flare table with what the last update computed, and the tints
// each slot's sprites carry through the sprite pass.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::camera {

inline constexpr int32_t kFlareSlotCount = 4;
inline constexpr int32_t kFlareSpriteCount = 19;

struct FlareSource {
  be_f32 position[3];
  be_f32 direction[3];  // all zero: none
  be_f32 brightness;
  be_f32 size_factor;
  be_i32 query_id;  // -1: always fully visible
  be_i32 second_id;
  be_f32 transform_a[16];
  be_f32 transform_b[16];
  be_f32 tail_factor;
};
KORVEND_RECORD_SIZE(FlareSource, 172);
KORVEND_FIELD_AT(FlareSource, brightness, 24);
KORVEND_FIELD_AT(FlareSource, query_id, 32);
KORVEND_FIELD_AT(FlareSource, transform_a, 40);
KORVEND_FIELD_AT(FlareSource, transform_b, 104);
KORVEND_FIELD_AT(FlareSource, tail_factor, 168);

// The sprite's colour, then the fragment parameter in force before it.
struct FlareTint {
  be_f32 colour[4];
  be_f32 saved[4];
};
KORVEND_RECORD_SIZE(FlareTint, 32);

inline constexpr uint32_t kFlareRequested = 0x40000000u;
inline constexpr uint32_t kFlareActive = 0x80000000u;

struct FlareSlot {
  be_u32 index;
  be_u32 flags;
  FlareSource source;
  be_f32 intensity;
  be_f32 visibility;
  be_f32 target_visibility;
  be_f32 screen_pos[3];  // x, y about the screen centre; eye depth
  be_f32 line_step[2];   // towards the centre
  be_i32 tint_count;
  FlareTint tints[kFlareSpriteCount];
};
KORVEND_RECORD_SIZE(FlareSlot, 824);
KORVEND_FIELD_AT(FlareSlot, source, 8);
KORVEND_FIELD_AT(FlareSlot, intensity, 180);
KORVEND_FIELD_AT(FlareSlot, screen_pos, 192);
KORVEND_FIELD_AT(FlareSlot, line_step, 204);
KORVEND_FIELD_AT(FlareSlot, tint_count, 212);
KORVEND_FIELD_AT(FlareSlot, tints, 216);

struct FlareTable {
  be_u32 enabled;
  FlareSlot slots[kFlareSlotCount];
};
KORVEND_RECORD_SIZE(FlareTable, 3300);
KORVEND_FIELD_AT(FlareTable, slots, 4);

inline constexpr uint32_t kFlareTableAddress = 0x83C52788;
inline constexpr uint32_t kFlareTableInitialiser = 0x824FAA60;
extern GuestGlobal<FlareTable> gFlareTable;

}  // namespace korvend::camera
