#pragma once
// The effect manager's records: an effect object with its common header and
// the placement payload of the particle effects (layout 7), the kind
// entries, task 13's work area, and the two pooled lists (the 1,024-object
// list the work area owns and the 64-entry list of interned draw entries).

#include "game/effects/sprite_batch_records.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::effects {

// Bits of an object's flags word; the others belong to its layout.
inline constexpr uint32_t kEffectLive = 0x80000000;
inline constexpr uint32_t kEffectFinished = 0x20000000;
inline constexpr uint32_t kEffectDetached = 0x10000000;
inline constexpr uint32_t kEffectAutoRemove = 0x08000000;
inline constexpr uint32_t kEffectSuspended = 0x04000000;

inline constexpr uint32_t kEffectLayoutCount = 24;
inline constexpr uint32_t kEffectPayloadWords = 159;

struct EffectObject {
  be_u32 flags;
  be_u32 type;       // the payload's layout, 0..23
  be_u32 run_state;  // 0: task 13 calls the update handler, 1: 'EOSO', other: neither
  be_u32 age;        // task-13 passes survived
  be_u32 reserved;
  be_u32 update_handler;
  be_u32 release_handler;  // called once, when the purge removes the object
  be_u32 draw_handler;
  be_u32 payload[kEffectPayloadWords];
};
KORVEND_RECORD_SIZE(EffectObject, 668);
KORVEND_FIELD_AT(EffectObject, run_state, 8);
KORVEND_FIELD_AT(EffectObject, update_handler, 20);
KORVEND_FIELD_AT(EffectObject, draw_handler, 28);
KORVEND_FIELD_AT(EffectObject, payload, 32);

// An object with the payload of the particle effects (layout 7).
struct PlacedEffectObject {
  be_u32 flags;
  be_u32 type;
  be_u32 run_state;
  be_u32 age;
  be_u32 reserved;
  be_u32 update_handler;
  be_u32 release_handler;
  be_u32 draw_handler;
  be_u32 definition;
  be_i32 kind_entry;
  be_i32 record_index;  // the instance record the object owns; negative = none
  be_f32 position[3];
  be_f32 direction[3];
  be_f32 scale;
  be_f32 matrix[16];
  be_u32 descriptor_flags;
  be_u32 pair[2];
  uint8_t rest[520];
};
KORVEND_RECORD_SIZE(PlacedEffectObject, 668);
KORVEND_FIELD_AT(PlacedEffectObject, record_index, 40);
KORVEND_FIELD_AT(PlacedEffectObject, position, 44);
KORVEND_FIELD_AT(PlacedEffectObject, direction, 56);
KORVEND_FIELD_AT(PlacedEffectObject, scale, 68);
KORVEND_FIELD_AT(PlacedEffectObject, matrix, 72);
KORVEND_FIELD_AT(PlacedEffectObject, descriptor_flags, 136);
KORVEND_FIELD_AT(PlacedEffectObject, pair, 140);

// A kind's matrix and its inverse (the matrix stack's row-major layout).
struct EffectKindEntry {
  be_f32 matrix[16];
  be_f32 derived_matrix[16];
};
KORVEND_RECORD_SIZE(EffectKindEntry, 128);

inline constexpr int32_t kEffectKindCount = 12;
inline constexpr int32_t kBuiltinEffectCount = 8;

// Two texture-coordinate sets of four corners each.
struct EffectUvArea {
  be_f32 set[2][8];
};
KORVEND_RECORD_SIZE(EffectUvArea, 64);

// Task 13's work area.
struct EffectManagerWork {
  be_u32 unused_0;
  be_u32 list;          // the EffectObjectList, 0 when its allocation failed
  be_u32 object_count;  // objects handed out and not yet purged
  be_u32 pass_count;    // task-13 update passes
  EffectKindEntry kind_entries[kEffectKindCount];
  be_f32 time_scale;
  be_u32 entry_refs[kBuiltinEffectCount];  // the built-in entries' EffectEntryValues
  EffectUvArea uv_areas[kBuiltinEffectCount];
  be_u32 uv_slots[kBuiltinEffectCount][2];  // cursors into uv_areas
};
KORVEND_RECORD_SIZE(EffectManagerWork, 2164);
KORVEND_FIELD_AT(EffectManagerWork, kind_entries, 16);
KORVEND_FIELD_AT(EffectManagerWork, time_scale, 1552);
KORVEND_FIELD_AT(EffectManagerWork, entry_refs, 1556);
KORVEND_FIELD_AT(EffectManagerWork, uv_areas, 1588);
KORVEND_FIELD_AT(EffectManagerWork, uv_slots, 2100);

struct ListLinks {
  be_u32 next;
  be_u32 prev;
};
KORVEND_RECORD_SIZE(ListLinks, 8);

struct EffectObjectNode {
  ListLinks links;
  EffectObject object;
};
KORVEND_RECORD_SIZE(EffectObjectNode, 676);

inline constexpr int32_t kEffectObjectCapacity = 1024;

struct EffectObjectList {
  be_u32 class_table;
  EffectObjectNode sentinel;  // its object is never used
  be_u32 head;                // the sentinel's address
  be_u32 node_count;
  EffectObjectNode nodes[kEffectObjectCapacity];
  be_u32 used_bits[kEffectObjectCapacity / 32];
};
KORVEND_RECORD_SIZE(EffectObjectList, 693040);
KORVEND_FIELD_AT(EffectObjectList, head, 680);
KORVEND_FIELD_AT(EffectObjectList, node_count, 684);
KORVEND_FIELD_AT(EffectObjectList, nodes, 688);
KORVEND_FIELD_AT(EffectObjectList, used_bits, 692912);

struct EffectEntryNode {
  ListLinks links;
  EffectEntryValue value;
};
KORVEND_RECORD_SIZE(EffectEntryNode, 20);

inline constexpr int32_t kEffectEntryCapacity = 64;

struct EffectEntryList {
  be_u32 class_table;
  EffectEntryNode sentinel;
  be_u32 head;
  be_u32 node_count;
  EffectEntryNode nodes[kEffectEntryCapacity];
  be_u32 used_bits[2];
};
KORVEND_RECORD_SIZE(EffectEntryList, 1320);
KORVEND_FIELD_AT(EffectEntryList, head, 24);
KORVEND_FIELD_AT(EffectEntryList, nodes, 32);
KORVEND_FIELD_AT(EffectEntryList, used_bits, 1312);

// A built-in entry: its id and the two image words of its images.
struct BuiltinEffect {
  be_u32 entry_id;
  be_i32 images[2];
};
KORVEND_RECORD_SIZE(BuiltinEffect, 12);

}  // namespace korvend::effects
