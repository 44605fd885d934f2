#pragma once
// Burst records: the 800-record table a burst object's record index
// selects, each with up to 32 sprite particles, the burst's motion,
// transform and switches; and the per-kind configuration the claim and the
// draw read.

#include "game/effects/effect_manager_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::camera {

inline constexpr int32_t kBurstRecordCount = 800;
inline constexpr int32_t kBurstParticleCapacity = 32;
inline constexpr int32_t kBurstKindCount = 8;

struct BurstParticle {
  be_f32 position[3];
  be_f32 w;
  uint8_t unused_16[16];
  uint8_t flag;  // cleared by the release
  uint8_t unused_33[3];
  be_f32 angle;
  be_f32 width;
  be_f32 height;
  be_f32 size_factor;
  be_i32 frame;  // which of the kind's sprite entries it shows
};
KORVEND_RECORD_SIZE(BurstParticle, 56);
KORVEND_FIELD_AT(BurstParticle, flag, 32);
KORVEND_FIELD_AT(BurstParticle, angle, 36);
KORVEND_FIELD_AT(BurstParticle, frame, 52);

struct BurstRecord {
  BurstParticle particles[kBurstParticleCapacity];
  be_i32 particle_count;
  be_u32 frame_count;  // update steps since the claim
  be_i32 burst_kind;
  be_i32 kind_param;  // -1 after a release
  be_f32 velocity[3];
  be_u32 unused_1820;
  be_f32 scale;
  be_f32 transform[16];
  uint8_t mode;  // 0: switched off
  uint8_t previous_mode;
  uint8_t active;  // 1: claimed
  uint8_t unused_1895;
  be_u32 owner;
};
KORVEND_RECORD_SIZE(BurstRecord, 1900);
KORVEND_FIELD_AT(BurstRecord, particle_count, 1792);
KORVEND_FIELD_AT(BurstRecord, burst_kind, 1800);
KORVEND_FIELD_AT(BurstRecord, kind_param, 1804);
KORVEND_FIELD_AT(BurstRecord, velocity, 1808);
KORVEND_FIELD_AT(BurstRecord, scale, 1824);
KORVEND_FIELD_AT(BurstRecord, transform, 1828);
KORVEND_FIELD_AT(BurstRecord, mode, 1892);
KORVEND_FIELD_AT(BurstRecord, active, 1894);
KORVEND_FIELD_AT(BurstRecord, owner, 1896);

inline constexpr uint32_t kBurstRecordTableSize = kBurstRecordCount * sizeof(BurstRecord);

struct BurstKindConfig {
  be_f32 scatter_step;
  be_f32 width_high;
  be_f32 height_high;
  be_f32 width_low;
  be_f32 height_low;
  be_f32 scatter_y[2];  // the start points' height band
  be_f32 size_factor;
  be_f32 fade_distance;  // view depth below which a sprite fades
  be_i32 particle_total;
  be_i32 seed_mode;  // 0: the fixed seed, else the clock
  be_f32 fixed_seed;
  be_u32 resource_key;  // the effect entry's flags word
  be_i32 resource_count;
  uint8_t unused_56[8];
  be_u32 first_ids;   // resource_count image words, or 0
  be_u32 second_ids;  // resource_count image words, or 0
  be_u32 frame_tex_coords;  // 64 bytes per entry: two halves of four (u, v)
  be_u32 frame_materials;   // one material word per entry
};
KORVEND_RECORD_SIZE(BurstKindConfig, 80);
KORVEND_FIELD_AT(BurstKindConfig, scatter_y, 20);
KORVEND_FIELD_AT(BurstKindConfig, fade_distance, 32);
KORVEND_FIELD_AT(BurstKindConfig, particle_total, 36);
KORVEND_FIELD_AT(BurstKindConfig, fixed_seed, 44);
KORVEND_FIELD_AT(BurstKindConfig, resource_count, 52);
KORVEND_FIELD_AT(BurstKindConfig, first_ids, 64);
KORVEND_FIELD_AT(BurstKindConfig, frame_tex_coords, 72);
KORVEND_FIELD_AT(BurstKindConfig, frame_materials, 76);

// {position address or 0, scale address or 0}.
struct BurstDescriptor {
  be_u32 position;
  be_u32 scale;
};
KORVEND_RECORD_SIZE(BurstDescriptor, 8);

// The table's block, 0 while none is allocated.
extern GuestGlobal<be_u32> gBurstRecordTable;

// Record n of the table, or null without a table or for n outside 0..799.
BurstRecord* BurstRecordAt(int32_t n);
// The kind's config, or null for a kind outside 0..7.
const BurstKindConfig* BurstConfigOf(int32_t kind);

}  // namespace korvend::camera
