#pragma once
// The light records: the pool of light entries with their list nodes and the
// light-set stack words, the light points' area and the light records that
// follow light-giving objects. All of it is pinned guest memory.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr int kLtetEntryCount = 256;
inline constexpr int kLtetStaticEntryCount = 48;      // 0..47: never allocated
inline constexpr int kLtetParamSetEntryCount = 28;    // 0..27: driven by the parameter set
inline constexpr uint32_t kLtetFirstDynamicEntry = 48;
inline constexpr uint32_t kLtetLastDynamicEntry = 254;
inline constexpr uint32_t kLtetNoEntry = 255;
inline constexpr int kLightSetStackSlots = 16;
inline constexpr int kLtetPointCount = 14;
inline constexpr int kLtetCategoryCount = 3;
inline constexpr int kLtetRecordCapacity = 207;

// Bits of an entry's flags word.
inline constexpr uint32_t kLtetAllocated = 0x8000;
inline constexpr uint32_t kLtetFadingIn = 0x200;
inline constexpr uint32_t kLtetFadingOut = 0x400;
inline constexpr uint32_t kLtetFading = kLtetFadingIn | kLtetFadingOut;
inline constexpr uint32_t kLtetKindMask = 0x00FF0000;
inline constexpr int kLtetKindShift = 16;

// Light block types.
inline constexpr int32_t kLtetPointLight = 1;
inline constexpr int32_t kLtetDirectionalLight = 3;

struct LtetLightBlock {
  be_i32 type;             // 1 point, 3 directional, anything else neither
  be_f32 direction[3];     // directional
  be_f32 position[3];      // point
  be_f32 diffuse[4];
  be_f32 specular[4];
  be_f32 hemisphere[4];    // goes with the ambient colour to the vertex program
  be_f32 ambient[4];
  be_f32 near_distance;    // point: where the fall-off starts
  be_f32 far_distance;     // point: where the light ends; a category's reach
};
KORVEND_RECORD_SIZE(LtetLightBlock, 100);
KORVEND_FIELD_AT(LtetLightBlock, type, 0);
KORVEND_FIELD_AT(LtetLightBlock, direction, 4);
KORVEND_FIELD_AT(LtetLightBlock, position, 16);
KORVEND_FIELD_AT(LtetLightBlock, diffuse, 28);
KORVEND_FIELD_AT(LtetLightBlock, specular, 44);
KORVEND_FIELD_AT(LtetLightBlock, hemisphere, 60);
KORVEND_FIELD_AT(LtetLightBlock, ambient, 76);
KORVEND_FIELD_AT(LtetLightBlock, near_distance, 92);
KORVEND_FIELD_AT(LtetLightBlock, far_distance, 96);

struct LtetNode {
  be_u32 entry;
  GuestPtr<LtetNode> previous;  // active list only
  GuestPtr<LtetNode> next;
};
KORVEND_RECORD_SIZE(LtetNode, 12);
KORVEND_FIELD_AT(LtetNode, entry, 0);
KORVEND_FIELD_AT(LtetNode, previous, 4);
KORVEND_FIELD_AT(LtetNode, next, 8);

struct LtetEntry {
  be_u32 value;             // 0 off, anything else on
  be_u32 flags;             // allocated, kind byte, fading in/out
  GuestPtr<LtetNode> node;  // non-zero exactly while the entry is on
  LtetLightBlock current;   // what is drawn
  LtetLightBlock target;    // where a fade ends
  be_i32 fade_frames;       // 0 = no fade
};
KORVEND_RECORD_SIZE(LtetEntry, 216);
KORVEND_FIELD_AT(LtetEntry, value, 0);
KORVEND_FIELD_AT(LtetEntry, flags, 4);
KORVEND_FIELD_AT(LtetEntry, node, 8);
KORVEND_FIELD_AT(LtetEntry, current, 12);
KORVEND_FIELD_AT(LtetEntry, target, 112);
KORVEND_FIELD_AT(LtetEntry, fade_frames, 212);

// The pool and the light-set stack share one stretch of guest memory
// (0x847689A8..0x84776E08). A light set is one word whose bytes, in guest
// order, are the main light, the first and the second point light and an
// unused byte.
struct LtetPool {
  GuestPtr<LtetEntry> entry_table;  // written at initialisation
  be_u32 reserved;                  // cleared at initialisation
  be_u32 light_set;                 // the current light set
  GuestPtr<LtetNode> active_tail;
  GuestPtr<LtetNode> free_head;     // the free list is a stack through next
  be_i32 stack_depth;               // pushes minus pops; may leave 0..16
  LtetNode nodes[kLtetEntryCount];
  be_u32 stack_slots[kLightSetStackSlots];
  GuestPtr<LtetNode> active_head;
  uint8_t pad_c5c[4];
  LtetEntry entries[kLtetEntryCount];
};
KORVEND_RECORD_SIZE(LtetPool, 0x84776E08 - 0x847689A8);
KORVEND_FIELD_AT(LtetPool, entry_table, 0x0);
KORVEND_FIELD_AT(LtetPool, reserved, 0x4);
KORVEND_FIELD_AT(LtetPool, light_set, 0x847689B0 - 0x847689A8);
KORVEND_FIELD_AT(LtetPool, active_tail, 0x847689B4 - 0x847689A8);
KORVEND_FIELD_AT(LtetPool, free_head, 0x847689B8 - 0x847689A8);
KORVEND_FIELD_AT(LtetPool, stack_depth, 0x847689BC - 0x847689A8);
KORVEND_FIELD_AT(LtetPool, nodes, 0x847689C0 - 0x847689A8);
KORVEND_FIELD_AT(LtetPool, stack_slots, 0x847695C0 - 0x847689A8);
KORVEND_FIELD_AT(LtetPool, active_head, 0x84769600 - 0x847689A8);
KORVEND_FIELD_AT(LtetPool, entries, 0x84769608 - 0x847689A8);

inline constexpr uint32_t kLtetPoolAddress = 0x847689A8;
inline constexpr uint32_t kLtetEntryTableAddress = 0x84769608;
inline constexpr uint32_t kLtetNodesAddress = 0x847689C0;

struct LtetRecord;

struct LtetPointArea {
  be_f32 positions[kLtetPointCount][3];
  be_i32 record_count;
  GuestPtr<LtetRecord> groups[kLtetPointCount][kLtetCategoryCount];  // first record, 0 = none
  be_i32 list_lengths[kLtetPointCount];
  GuestPtr<LtetRecord> lists[kLtetPointCount][kLtetRecordCapacity];  // sorted each update
};
KORVEND_RECORD_SIZE(LtetPointArea, 11988);
KORVEND_FIELD_AT(LtetPointArea, positions, 0);
KORVEND_FIELD_AT(LtetPointArea, record_count, 168);
KORVEND_FIELD_AT(LtetPointArea, groups, 172);
KORVEND_FIELD_AT(LtetPointArea, list_lengths, 340);
KORVEND_FIELD_AT(LtetPointArea, lists, 396);

inline constexpr uint32_t kLtetPointAreaAddress = 0x84776E08;

struct LtetRecord {
  uint8_t claimed;   // a light source holds the record
  uint8_t offered;   // offered this frame
  uint8_t pad_2[2];
  be_u32 entry;      // kind 3; 255 when the pool was full
  LtetLightBlock block;  // the category template at the last offer's position
  be_f32 score;      // for the record's point
  be_i32 priority;
  be_i32 fade_out_frames;  // the group's first record only; 0 for the others
};
KORVEND_RECORD_SIZE(LtetRecord, 120);
KORVEND_FIELD_AT(LtetRecord, claimed, 0);
KORVEND_FIELD_AT(LtetRecord, offered, 1);
KORVEND_FIELD_AT(LtetRecord, entry, 4);
KORVEND_FIELD_AT(LtetRecord, block, 8);
KORVEND_FIELD_AT(LtetRecord, score, 108);
KORVEND_FIELD_AT(LtetRecord, priority, 112);
KORVEND_FIELD_AT(LtetRecord, fade_out_frames, 116);

struct LtetRecordArray {
  LtetRecord records[kLtetRecordCapacity];
};
// The array ends exactly where the matrix stack begins (0x8477FDE8).
KORVEND_RECORD_SIZE(LtetRecordArray, 0x8477FDE8 - 0x84779CE0);

inline constexpr uint32_t kLtetRecordsAddress = 0x84779CE0;

extern GuestGlobal<LtetPool> gLtetPool;
extern GuestGlobal<LtetPointArea> gLtetPointArea;
extern GuestGlobal<LtetRecordArray> gLtetRecords;

// The initialiser table's three fillers: the default float into the
// direction and position of every entry's two blocks, every point's position
// and every record's block.
void FillLtetEntryVectors();
void FillLtetPointPositions();
void FillLtetRecordVectors();

}  // namespace korvend::flow
