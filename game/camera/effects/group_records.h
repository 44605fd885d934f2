#pragma once
// The group families' objects and parameter records: the model cluster
// (three registered parts, three spark slots and an emitter) and the trail
// burst (debris pieces, seven child words, twelve tracks and two clocks).
// The image's tables and the families' routines rely on these offsets.

#include "game/camera/effects/spawn_objects.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::camera {

// One thrown spark of a cluster: its child, where it is, how it moves and
// the angles its sprite is drawn at.
struct SparkSlot {
  be_u32 child;
  be_f32 position[3];
  be_f32 spare[3];
  be_f32 velocity[3];
  be_f32 angles[3];
};
KORVEND_RECORD_SIZE(SparkSlot, 52);
KORVEND_FIELD_AT(SparkSlot, velocity, 28);
KORVEND_FIELD_AT(SparkSlot, angles, 40);

inline constexpr int32_t kClusterParts = 3;

struct ModelClusterObject {
  SpawnFrame frame;
  be_f32 direction[3];  // the anchor point
  uint8_t matrix[64];
  be_u32 part_keys[kClusterParts];
  be_i32 part_delays[kClusterParts];
  be_f32 part_offsets[2][2];  // parts 1 and 2: (x, y) from the position
  SparkSlot sparks[kClusterParts];
  be_u32 emitter;
  uint8_t rest[336];
};
KORVEND_RECORD_SIZE(ModelClusterObject, 668);
KORVEND_FIELD_AT(ModelClusterObject, direction, 56);
KORVEND_FIELD_AT(ModelClusterObject, part_keys, 132);
KORVEND_FIELD_AT(ModelClusterObject, part_delays, 144);
KORVEND_FIELD_AT(ModelClusterObject, part_offsets, 156);
KORVEND_FIELD_AT(ModelClusterObject, sparks, 172);
KORVEND_FIELD_AT(ModelClusterObject, emitter, 328);

// A cluster kind's parameters: the sparks' fall.
struct ModelClusterParams {
  uint8_t unused[28];
  be_f32 gravity;
};
KORVEND_RECORD_SIZE(ModelClusterParams, 32);
KORVEND_FIELD_AT(ModelClusterParams, gravity, 28);

// The moving part of a debris piece; a piece is 52 bytes, and the word in
// each piece's last four bytes belongs to the object's other fields.
struct DebrisMotion {
  be_f32 position[3];
  be_f32 spare[3];
  be_f32 velocity[3];
};
KORVEND_RECORD_SIZE(DebrisMotion, 36);
struct DebrisPiece {
  DebrisMotion motion;
  uint8_t unused[12];
  be_u32 tail;
};
KORVEND_RECORD_SIZE(DebrisPiece, 52);
KORVEND_FIELD_AT(DebrisPiece, tail, 48);

inline constexpr int32_t kTrailLimit = 12;
inline constexpr int32_t kDebrisLimit = 3;
inline constexpr int32_t kPartObjectCount = 7;

// PartObjects: trail, scatter, spray, front, back, ring, emitter.
enum PartObject : int32_t {
  kTrailChild,
  kScatterChild,
  kSprayChild,
  kFrontChild,
  kBackChild,
  kRingChild,
  kPartEmitter,
};

struct TrailBurstObject {
  SpawnFrame frame;
  be_f32 direction[3];
  uint8_t matrix[64];
  be_u32 debris_a;
  DebrisPiece pieces[2];      // piece 0's tail is debris B, piece 1's the third debris word
  DebrisMotion last_piece;    // piece 2, whose tail is the first part word
  uint8_t last_unused[12];
  be_u32 parts[kPartObjectCount];
  be_f32 trail_points[kTrailLimit][3];
  be_f32 trail_angles[kTrailLimit][3];  // pitch, yaw, unused
  be_f32 trail_speeds[kTrailLimit];
  be_f32 clock;
  be_f32 prev_clock;
  uint8_t rest[8];
};
KORVEND_RECORD_SIZE(TrailBurstObject, 668);
KORVEND_FIELD_AT(TrailBurstObject, debris_a, 132);
KORVEND_FIELD_AT(TrailBurstObject, pieces, 136);
KORVEND_FIELD_AT(TrailBurstObject, last_piece, 240);
KORVEND_FIELD_AT(TrailBurstObject, parts, 288);
KORVEND_FIELD_AT(TrailBurstObject, trail_points, 316);
KORVEND_FIELD_AT(TrailBurstObject, trail_angles, 460);
KORVEND_FIELD_AT(TrailBurstObject, trail_speeds, 604);
KORVEND_FIELD_AT(TrailBurstObject, clock, 652);
KORVEND_FIELD_AT(TrailBurstObject, prev_clock, 656);

inline be_u32& DebrisObjectB(TrailBurstObject& o) { return o.pieces[0].tail; }
inline DebrisMotion& DebrisAt(TrailBurstObject& o, int32_t k) {
  return k < 2 ? o.pieces[k].motion : o.last_piece;
}
inline constexpr uint32_t kDebrisObjectBOffset = 184;
inline constexpr uint32_t kDebrisObjectCOffset = 236;

inline constexpr uint32_t kTrailBurstObjectType = 18;

// A fan burst keeps the trail burst's layout without tracks; the size
// factor of its next stage's puffs sits where the first track's speed is.
inline be_f32& FanDriftFactor(TrailBurstObject& o) { return o.trail_speeds[0]; }

struct SpeedRange {
  be_f32 low;
  be_f32 high;
};
KORVEND_RECORD_SIZE(SpeedRange, 8);

// A trail-burst kind's parameters.
struct TrailBurstParams {
  uint8_t unused[12];
  be_f32 debris_speed[3];
  be_f32 debris_drag;
  be_f32 debris_gravity;
  be_f32 scale;
  be_i32 trail_count;
  SpeedRange trail_speed;
  be_i32 scatter_count;
  SpeedRange scatter_speed;
  be_i32 spray_count;
  SpeedRange spray_speed;
  be_i32 ring_count;
  SpeedRange ring_speed;
  be_f32 ring_radius;
  SpeedRange trail_start_speed;
  SpeedRange trail_speed_change;
  be_f32 trail_start_offset;
  be_f32 trail_step;
  SpeedRange emission_window;
  be_f32 pitch_jitter;
  be_f32 puff_speed;
  be_i32 debris_count;
  be_u32 kind_set_flag;  // bit 31: the second kind table (third member only)
};
KORVEND_RECORD_SIZE(TrailBurstParams, 136);
KORVEND_FIELD_AT(TrailBurstParams, debris_speed, 12);
KORVEND_FIELD_AT(TrailBurstParams, scale, 32);
KORVEND_FIELD_AT(TrailBurstParams, trail_count, 36);
KORVEND_FIELD_AT(TrailBurstParams, scatter_count, 48);
KORVEND_FIELD_AT(TrailBurstParams, spray_count, 60);
KORVEND_FIELD_AT(TrailBurstParams, ring_count, 72);
KORVEND_FIELD_AT(TrailBurstParams, ring_radius, 84);
KORVEND_FIELD_AT(TrailBurstParams, trail_start_speed, 88);
KORVEND_FIELD_AT(TrailBurstParams, trail_speed_change, 96);
KORVEND_FIELD_AT(TrailBurstParams, trail_start_offset, 104);
KORVEND_FIELD_AT(TrailBurstParams, trail_step, 108);
KORVEND_FIELD_AT(TrailBurstParams, emission_window, 112);
KORVEND_FIELD_AT(TrailBurstParams, pitch_jitter, 120);
KORVEND_FIELD_AT(TrailBurstParams, puff_speed, 124);
KORVEND_FIELD_AT(TrailBurstParams, debris_count, 128);
KORVEND_FIELD_AT(TrailBurstParams, kind_set_flag, 132);

inline constexpr uint32_t kSecondKindSet = 0x80000000u;

// The eight child kinds of the third member, in this order.
enum TrailChildKind : int32_t {
  kKindTrail,
  kKindRing,
  kKindScatter,
  kKindSpray,
  kKindFront,
  kKindBack,
  kKindDebrisA,
  kKindDebrisB,
  kTrailChildKinds,
};

// A wave of a wave list: when it plays, how many placements, the ranges of
// the factors on the position's and direction's components (the direction
// in list A only) and of the placement's pair. A negative time ends a list.
struct GroupWave {
  be_f32 time;
  be_i32 count;
  SpeedRange position_scale;
  SpeedRange direction_scale;
  SpeedRange pair;
};
KORVEND_RECORD_SIZE(GroupWave, 32);
KORVEND_FIELD_AT(GroupWave, count, 4);
KORVEND_FIELD_AT(GroupWave, direction_scale, 16);
KORVEND_FIELD_AT(GroupWave, pair, 24);

struct WaveListParams {
  be_u32 list_a;
  be_u32 list_b;
};
KORVEND_RECORD_SIZE(WaveListParams, 8);

inline constexpr int32_t kWavePlacements = 12;

// Two wave targets and the clock the lists play by.
struct WaveListObject {
  SpawnFrame frame;
  be_f32 direction[3];
  uint8_t unused[220];
  be_u32 target_a;  // the first part word
  uint8_t unused_parts[8];
  be_u32 target_b;  // the fourth part word
  uint8_t unused_rest[348];
  be_f32 clock;
  be_f32 prev_clock;
  be_i32 wave_a;
  be_i32 wave_b;
};
KORVEND_RECORD_SIZE(WaveListObject, 668);
KORVEND_FIELD_AT(WaveListObject, direction, 56);
KORVEND_FIELD_AT(WaveListObject, target_a, 288);
KORVEND_FIELD_AT(WaveListObject, target_b, 300);
KORVEND_FIELD_AT(WaveListObject, clock, 652);
KORVEND_FIELD_AT(WaveListObject, wave_a, 660);
KORVEND_FIELD_AT(WaveListObject, wave_b, 664);

// Four children carried by the group matrix or a reference point, faded
// when told and two of them re-placed on a pattern of clock units.
struct FourChildObject {
  SpawnFrame frame;
  be_f32 direction[3];
  be_f32 matrix[16];
  be_u32 child_a;  // kind 73
  be_u32 child_b;  // kind 74
  be_u32 child_c;  // kind 76
  be_u32 child_d;  // kind 75
  be_f32 elapsed;
  be_f32 prev_elapsed;
  be_f32 fade_level;
  uint8_t fade_mode;  // 0 none, 1 the first step, any other the second
  uint8_t rest[507];
};
KORVEND_RECORD_SIZE(FourChildObject, 668);
KORVEND_FIELD_AT(FourChildObject, matrix, 68);
KORVEND_FIELD_AT(FourChildObject, child_a, 132);
KORVEND_FIELD_AT(FourChildObject, child_d, 144);
KORVEND_FIELD_AT(FourChildObject, elapsed, 148);
KORVEND_FIELD_AT(FourChildObject, fade_level, 156);
KORVEND_FIELD_AT(FourChildObject, fade_mode, 160);

inline constexpr uint32_t kFourChildObjectType = 23;

struct FourChildGroupParams {
  uint8_t unused[32];
  be_f32 scale;
};
KORVEND_RECORD_SIZE(FourChildGroupParams, 36);
KORVEND_FIELD_AT(FourChildGroupParams, scale, 32);

// A model group's sizes: the model and its scale, and the pairs of its two
// children, each times the common scale.
struct ModelGroupParams {
  uint8_t unused[32];
  be_f32 scale;
  be_u32 model_word;
  be_f32 model_scale[3];
  be_f32 first_pair[2];
  be_f32 second_pair[2];
};
KORVEND_RECORD_SIZE(ModelGroupParams, 68);
KORVEND_FIELD_AT(ModelGroupParams, model_word, 36);
KORVEND_FIELD_AT(ModelGroupParams, first_pair, 52);
KORVEND_FIELD_AT(ModelGroupParams, second_pair, 60);

}  // namespace korvend::camera
