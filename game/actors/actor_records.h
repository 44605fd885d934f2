/*
 * Lays out the guest memory shared by the pool's task, update and spawn code. A caller fills a
 * spawn block, which is copied to the front of a node; the kind entry then supplies limits and
 * handlers, and the level entry scales some of them. Nodes refer to each other, to their kind and
 * to their variant by guest address, with 0 for none in the list links. The offsets are part of
 * the data format, so a field cannot be moved, resized or inserted without breaking readers of the
 * same memory.
 */
#pragma once
// The actor pool's records: task 22's work area of 512 actor nodes and its
// header, the node with its 104-byte spawn block, and the image's kind,
// level and variant entries. Every field is big-endian guest data.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::actors {

inline constexpr int32_t kActorNodeCount = 512;
inline constexpr int32_t kActorKindCount = 15;
inline constexpr int32_t kActorLevelCount = 5;

// The spawn block: what a caller fills (after InitActorNode) and hands to
// SpawnActor; the node's first 104 bytes are a copy of it.
struct ActorSpawnRecord {
  be_u32 spawn_flags;
  // Copied to attach_mode. Any value but 0 moves position and direction into the frame's space at
  // spawn, and 5 also lets the class decide how speed and range are set.
  be_i32 requested_attach_mode;
  be_i32 player_index;
  be_i32 target_node_id;
  be_i32 word_16;
  // Must lie in 0..14; SpawnActor checks it before the kind table is read.
  be_i32 kind_index;
  // The bits can be combined, so code that picks one class depends on its test order.
  be_u32 kind_mask;
  be_f32 spawn_position[3];
  // Used as given when there is no spread: length 2 with speed 3 yields a velocity of length 6.
  be_f32 spawn_direction[3];
  be_f32 spawn_lifetime;
  // -1 means no owner; otherwise releasing an owner-class node adjusts that owner's counter,
  // unless kEventKeepCounter is set.
  be_i32 owner_id;
  be_f32 aim_weight;
  // [0] a homing actor's depth tolerance, [1] the flight range (the catch
  // radius of a homing actor), [2] the end radius of lingering kinds
  be_f32 kind_values[3];
  be_i32 word_76;
  be_i32 aim_spread;
  be_i32 variant_row;
  // The share of a random direction mixed into the spawn direction; values at or below the
  // threshold leave it unchanged.
  be_f32 spread;
  be_f32 follow_factor;
  be_f32 follow_factor_alt;
  // 0 means no sound. Releases pass the address of this field in the node, not the handle itself.
  be_u32 sound_handle;
};
KORVEND_RECORD_SIZE(ActorSpawnRecord, 104);
KORVEND_FIELD_AT(ActorSpawnRecord, requested_attach_mode, 4);
KORVEND_FIELD_AT(ActorSpawnRecord, player_index, 8);
KORVEND_FIELD_AT(ActorSpawnRecord, target_node_id, 12);
KORVEND_FIELD_AT(ActorSpawnRecord, kind_index, 20);
KORVEND_FIELD_AT(ActorSpawnRecord, kind_mask, 24);
KORVEND_FIELD_AT(ActorSpawnRecord, spawn_position, 28);
KORVEND_FIELD_AT(ActorSpawnRecord, spawn_direction, 40);
KORVEND_FIELD_AT(ActorSpawnRecord, spawn_lifetime, 52);
KORVEND_FIELD_AT(ActorSpawnRecord, owner_id, 56);
KORVEND_FIELD_AT(ActorSpawnRecord, aim_weight, 60);
KORVEND_FIELD_AT(ActorSpawnRecord, kind_values, 64);
KORVEND_FIELD_AT(ActorSpawnRecord, word_76, 76);
KORVEND_FIELD_AT(ActorSpawnRecord, aim_spread, 80);
KORVEND_FIELD_AT(ActorSpawnRecord, variant_row, 84);
KORVEND_FIELD_AT(ActorSpawnRecord, spread, 88);
KORVEND_FIELD_AT(ActorSpawnRecord, follow_factor, 92);
KORVEND_FIELD_AT(ActorSpawnRecord, follow_factor_alt, 96);
KORVEND_FIELD_AT(ActorSpawnRecord, sound_handle, 100);

// One pool slot. AllocActorNode zeroes it before filling it, so no state of an earlier actor
// carries over.
struct ActorNode {
  ActorSpawnRecord spawn;
  be_u32 node_flags;
  be_u32 kind;          // address of the ActorKindEntry
  be_u32 kind_variant;  // address of the ActorVariantRecord
  // Starts as the kind's base_value; the options may triple or halve it, and then the level scales
  // it for player-class actors.
  be_i32 param_c;
  // The node is released in the pass that finds this at or below 0.
  be_i32 life;
  be_f32 radius;
  // The limit for travelled. A drifting slot-tested actor has it cut to the distance of the hit
  // found at spawn.
  be_f32 range;
  be_f32 word_132;
  be_f32 lifetime;
  be_f32 acceleration;
  be_f32 speed;
  be_f32 travelled;
  be_f32 max_speed;
  // In the frame's space when attach_mode is not 0, so tests against the view use world_position
  // instead.
  be_f32 position[3];
  be_f32 previous_position[3];
  be_f32 direction[3];
  be_f32 acceleration_vector[3];
  be_f32 velocity[3];
  be_f32 angles[3];
  be_f32 roll;
  be_f32 aim_point[3];
  // The z of the spawn direction after the spread and before the change to frame space; it is not
  // reduced to -1 or 1.
  be_f32 travel_sign;
  be_f32 world_position[3];
  be_f32 last_world_position[3];
  be_f32 previous_world_position[3];
  be_f32 world_angles[3];
  be_f32 world_direction[3];
  be_f32 local_matrix[16];
  be_f32 frame_matrix[16];
  be_f32 frame_inverse[16];
  be_i32 attach_mode;
  be_f32 steer_point[3];  // the point the turn step steers at
  be_f32 turn_rate;
  be_f32 aim_start[3];  // its z holds the look-ahead depth
  be_f32 blend_time;
  be_f32 ramp_time;
  be_u32 next;  // the older neighbour in the active list
  be_u32 prev;  // the newer neighbour
  be_f32 time_step;
  be_f32 age;
  // Counts completed passes; a pass that ends in a release does not add to it.
  be_i32 pass_count;
  uint8_t pad_560[8];
  be_f32 turn_accumulator;
  be_f32 linger_time;
  be_u32 word_576;
  // Cleared once the release tests have passed, so bits set by the hit test last until those tests
  // in the next pass.
  be_u32 event_flags;
  // Receives the hit bit as well but is not cleared with event_flags, so it still shows a hit
  // after the event is over.
  be_u32 sticky_flags;
  // 0 means no hit. Ordinary actors have it rewritten each pass, drifting ones keep the value
  // found at spawn.
  be_u32 hit_code;
  be_f32 hit_record[6];  // the hit point, then the slot queries' own words
  // -1 for not drawn, else 0 to 2 as the index of the variant's sprite.
  be_i32 detail_level;
  be_u32 instance_effect;  // effect objects, 0 = none
  be_u32 attached_effect;
  be_u32 finish_effect;
  be_f32 streak_length;
  // A player-homing actor's weave: horizontal and vertical offsets, then
  // their velocities, each within [-1, 1].
  be_f32 lateral_offset[2];
  be_f32 lateral_velocity[2];
  be_f32 lateral_scale;
  be_u32 loop_sound_handle;
};
KORVEND_RECORD_SIZE(ActorNode, 660);
KORVEND_FIELD_AT(ActorNode, node_flags, 104);
KORVEND_FIELD_AT(ActorNode, kind, 108);
KORVEND_FIELD_AT(ActorNode, kind_variant, 112);
KORVEND_FIELD_AT(ActorNode, param_c, 116);
KORVEND_FIELD_AT(ActorNode, life, 120);
KORVEND_FIELD_AT(ActorNode, radius, 124);
KORVEND_FIELD_AT(ActorNode, range, 128);
KORVEND_FIELD_AT(ActorNode, word_132, 132);
KORVEND_FIELD_AT(ActorNode, lifetime, 136);
KORVEND_FIELD_AT(ActorNode, acceleration, 140);
KORVEND_FIELD_AT(ActorNode, speed, 144);
KORVEND_FIELD_AT(ActorNode, travelled, 148);
KORVEND_FIELD_AT(ActorNode, max_speed, 152);
KORVEND_FIELD_AT(ActorNode, position, 156);
KORVEND_FIELD_AT(ActorNode, previous_position, 168);
KORVEND_FIELD_AT(ActorNode, direction, 180);
KORVEND_FIELD_AT(ActorNode, acceleration_vector, 192);
KORVEND_FIELD_AT(ActorNode, velocity, 204);
KORVEND_FIELD_AT(ActorNode, angles, 216);
KORVEND_FIELD_AT(ActorNode, roll, 228);
KORVEND_FIELD_AT(ActorNode, aim_point, 232);
KORVEND_FIELD_AT(ActorNode, travel_sign, 244);
KORVEND_FIELD_AT(ActorNode, world_position, 248);
KORVEND_FIELD_AT(ActorNode, last_world_position, 260);
KORVEND_FIELD_AT(ActorNode, previous_world_position, 272);
KORVEND_FIELD_AT(ActorNode, world_angles, 284);
KORVEND_FIELD_AT(ActorNode, world_direction, 296);
KORVEND_FIELD_AT(ActorNode, local_matrix, 308);
KORVEND_FIELD_AT(ActorNode, frame_matrix, 372);
KORVEND_FIELD_AT(ActorNode, frame_inverse, 436);
KORVEND_FIELD_AT(ActorNode, attach_mode, 500);
KORVEND_FIELD_AT(ActorNode, steer_point, 504);
KORVEND_FIELD_AT(ActorNode, turn_rate, 516);
KORVEND_FIELD_AT(ActorNode, aim_start, 520);
KORVEND_FIELD_AT(ActorNode, blend_time, 532);
KORVEND_FIELD_AT(ActorNode, ramp_time, 536);
KORVEND_FIELD_AT(ActorNode, next, 540);
KORVEND_FIELD_AT(ActorNode, prev, 544);
KORVEND_FIELD_AT(ActorNode, time_step, 548);
KORVEND_FIELD_AT(ActorNode, age, 552);
KORVEND_FIELD_AT(ActorNode, pass_count, 556);
KORVEND_FIELD_AT(ActorNode, turn_accumulator, 568);
KORVEND_FIELD_AT(ActorNode, linger_time, 572);
KORVEND_FIELD_AT(ActorNode, word_576, 576);
KORVEND_FIELD_AT(ActorNode, event_flags, 580);
KORVEND_FIELD_AT(ActorNode, sticky_flags, 584);
KORVEND_FIELD_AT(ActorNode, hit_code, 588);
KORVEND_FIELD_AT(ActorNode, hit_record, 592);
KORVEND_FIELD_AT(ActorNode, detail_level, 616);
KORVEND_FIELD_AT(ActorNode, instance_effect, 620);
KORVEND_FIELD_AT(ActorNode, attached_effect, 624);
KORVEND_FIELD_AT(ActorNode, finish_effect, 628);
KORVEND_FIELD_AT(ActorNode, streak_length, 632);
KORVEND_FIELD_AT(ActorNode, lateral_offset, 636);
KORVEND_FIELD_AT(ActorNode, lateral_velocity, 644);
KORVEND_FIELD_AT(ActorNode, lateral_scale, 652);
KORVEND_FIELD_AT(ActorNode, loop_sound_handle, 656);

struct ActorPoolHeader {
  be_u32 active_head;  // the newest active node, 0 when empty
  // Held nodes are not counted, since they are unlinked while their slots remain in use.
  be_i32 active_count;
  uint8_t reserved[32];
  // Step factor for owner-class actors; time_scale_b is the one for player-class actors.
  be_f32 time_scale_a;
  be_f32 time_scale_b;
  be_f32 level_speed_scale;
  be_f32 level_lateral_scale;
  be_f32 level_value_scale;
};
KORVEND_RECORD_SIZE(ActorPoolHeader, 60);
KORVEND_FIELD_AT(ActorPoolHeader, active_count, 4);
KORVEND_FIELD_AT(ActorPoolHeader, time_scale_a, 40);
KORVEND_FIELD_AT(ActorPoolHeader, time_scale_b, 44);
KORVEND_FIELD_AT(ActorPoolHeader, level_speed_scale, 48);
KORVEND_FIELD_AT(ActorPoolHeader, level_lateral_scale, 52);
KORVEND_FIELD_AT(ActorPoolHeader, level_value_scale, 56);

// Task 22's work area.
struct ActorPool {
  // The nodes come first, so node i lies at work + i * 660: node 3 at work + 1980. All 512 take
  // 337,920 bytes, which is where the header starts.
  std::array<ActorNode, kActorNodeCount> nodes;
  ActorPoolHeader header;
};
KORVEND_RECORD_SIZE(ActorPool, 337980);
KORVEND_FIELD_AT(ActorPool, header, 337920);

// Shared by all nodes of a kind and reached through their kind address, so per-actor changes go
// into the node's own copies of these values.
struct ActorKindEntry {
  be_i32 base_value;
  be_i32 life;
  uint8_t pad_8[4];
  be_f32 radius;
  be_f32 range;
  uint8_t pad_20[4];
  be_f32 speed;
  be_f32 acceleration;
  be_f32 max_speed;
  be_u32 on_spawn;  // handlers: guest code addresses, 0 = none
  be_u32 on_update;
  be_u32 on_draw;
  be_u32 on_release;
  be_u32 kind_flags;
};
KORVEND_RECORD_SIZE(ActorKindEntry, 56);
KORVEND_FIELD_AT(ActorKindEntry, radius, 12);
KORVEND_FIELD_AT(ActorKindEntry, range, 16);
KORVEND_FIELD_AT(ActorKindEntry, speed, 24);
KORVEND_FIELD_AT(ActorKindEntry, acceleration, 28);
KORVEND_FIELD_AT(ActorKindEntry, max_speed, 32);
KORVEND_FIELD_AT(ActorKindEntry, on_spawn, 36);
KORVEND_FIELD_AT(ActorKindEntry, on_update, 40);
KORVEND_FIELD_AT(ActorKindEntry, on_draw, 44);
KORVEND_FIELD_AT(ActorKindEntry, on_release, 48);
KORVEND_FIELD_AT(ActorKindEntry, kind_flags, 52);

struct ActorLevelEntry {
  // Applied only to player-class actors that also have kClassSecondSet; the other two scales need
  // just the player class.
  be_f32 speed_scale;
  be_f32 lateral_scale;
  be_f32 value_scale;
};
KORVEND_RECORD_SIZE(ActorLevelEntry, 12);

struct ActorVariantRecord {
  be_u32 sprite_id[3];  // per detail level; -1 = none
  be_f32 scale[3];
  be_f32 offset_factor_z;
  be_u32 effect_id_a;
  be_u32 effect_id_b;
};
KORVEND_RECORD_SIZE(ActorVariantRecord, 36);
KORVEND_FIELD_AT(ActorVariantRecord, scale, 12);
KORVEND_FIELD_AT(ActorVariantRecord, offset_factor_z, 24);
KORVEND_FIELD_AT(ActorVariantRecord, effect_id_a, 28);
KORVEND_FIELD_AT(ActorVariantRecord, effect_id_b, 32);

// nodeFlags.
inline constexpr uint32_t kActorInUse = 0x80000000u;
inline constexpr uint32_t kActorNew = 0x40000000u;
inline constexpr uint32_t kActorTimeScaled = 0x20000000u;
// Asks for a release at the end of the node's release tests, whatever its age or range.
inline constexpr uint32_t kActorExpire = 0x04000000u;
// Turns the next release into a hold: the node is unlinked but its slot is not freed.
inline constexpr uint32_t kActorKeep = 0x02000000u;
// Set by such a release. The node is no longer drawn, and further releases do nothing and return
// 0.
inline constexpr uint32_t kActorHeld = 0x01000000u;
inline constexpr uint32_t kActorNearSoundPlayed = 0x00800000u;
inline constexpr uint32_t kActorFinished = 0x00400000u;

// spawnFlags.
inline constexpr uint32_t kSpawnSphereTests = 0x40000000u;
inline constexpr uint32_t kSpawnSlotTest = 0x20000000u;
// The hit is worked out once at spawn rather than tested each pass, and ReactToActorHit is not
// called for it.
inline constexpr uint32_t kSpawnDrift = 0x00800000u;
inline constexpr uint32_t kSpawnFixedEffects = 0x00400000u;
inline constexpr uint32_t kSpawnBitA = 0x04000000u;
inline constexpr uint32_t kSpawnBitB = 0x02000000u;
inline constexpr uint32_t kSpawnBitC = 0x01000000u;

// kindMask classes.
inline constexpr uint32_t kClassOwner = 0x1u | 0x2u;
inline constexpr uint32_t kClassSecondSet = 0x4u;
inline constexpr uint32_t kClassPlayer = 0x10u;

// eventFlags.
inline constexpr uint32_t kEventKeepCounter = 0x4u;
inline constexpr uint32_t kEventHitPending = 0x8u;
inline constexpr uint32_t kEventSurvive = 0x10u;  // also: a homing actor lets go of its owner

// kindFlags: the node survives the event and hit releases (and is hit once).
inline constexpr uint32_t kKindPassThrough = 0x20u | 0x40u;

}  // namespace korvend::actors
