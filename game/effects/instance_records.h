#pragma once
// The 600 instance records that hold the particles of the running effects:
// each a ring of 1,000 nodes, a node carrying at most one particle of the
// shared pool, and an owner table saying which object owns which record.

#include "game/effects/effect_manager_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::effects {

struct InstanceNode {
  be_u32 prev;
  be_u32 next;
  be_u32 particle;  // 0 = none
};
KORVEND_RECORD_SIZE(InstanceNode, 12);

inline constexpr int32_t kInstanceNodeCount = 1000;
inline constexpr int32_t kInstanceRecordCount = 600;

struct InstanceRecord {
  std::array<InstanceNode, kInstanceNodeCount> nodes;
  be_u32 write_node;  // the node the next emission takes
  be_u32 tail_node;   // the end of the drawing walk
  be_i32 live_count;
  be_f32 clock;
  be_i32 definition;
  be_f32 reserved;
  be_i32 kind_entry;  // -1 = none
  be_f32 drift_velocity[3];
  uint8_t game_drift;
  uint8_t pad_12041[3];
  be_f32 matrix[16];
  be_f32 factor;
  be_u32 finish_callback;
  be_u32 finish_argument;
  be_u32 update_routine;
  be_u32 draw_routine;
  be_u32 vertex_routine;
  uint8_t emitting;
  uint8_t was_emitting;
  uint8_t pad_12134[2];
  be_i32 thin_counter;
  uint8_t ending;
  uint8_t pad_12141[3];
};
KORVEND_RECORD_SIZE(InstanceRecord, 12144);
KORVEND_FIELD_AT(InstanceRecord, write_node, 12000);
KORVEND_FIELD_AT(InstanceRecord, tail_node, 12004);
KORVEND_FIELD_AT(InstanceRecord, live_count, 12008);
KORVEND_FIELD_AT(InstanceRecord, clock, 12012);
KORVEND_FIELD_AT(InstanceRecord, definition, 12016);
KORVEND_FIELD_AT(InstanceRecord, kind_entry, 12024);
KORVEND_FIELD_AT(InstanceRecord, drift_velocity, 12028);
KORVEND_FIELD_AT(InstanceRecord, game_drift, 12040);
KORVEND_FIELD_AT(InstanceRecord, matrix, 12044);
KORVEND_FIELD_AT(InstanceRecord, factor, 12108);
KORVEND_FIELD_AT(InstanceRecord, finish_callback, 12112);
KORVEND_FIELD_AT(InstanceRecord, update_routine, 12120);
KORVEND_FIELD_AT(InstanceRecord, emitting, 12132);
KORVEND_FIELD_AT(InstanceRecord, was_emitting, 12133);
KORVEND_FIELD_AT(InstanceRecord, thin_counter, 12136);
KORVEND_FIELD_AT(InstanceRecord, ending, 12140);

inline constexpr uint32_t kInstanceRecordBlockSize = kInstanceRecordCount * sizeof(InstanceRecord);

struct InstanceOwnerEntry {
  uint8_t active;
  uint8_t pad_1[3];
  be_u32 owner;  // the owning effect object
  uint8_t drained;
  uint8_t pad_9[3];
};
KORVEND_RECORD_SIZE(InstanceOwnerEntry, 12);

// The block of the 600 records (0 while not allocated) and the owner table.
extern GuestGlobal<be_u32> gInstanceRecords;
extern GuestGlobal<std::array<InstanceOwnerEntry, kInstanceRecordCount>> gInstanceOwnerTable;

inline uint32_t InstanceRecordAddress(int32_t index) {
  return *gInstanceRecords + static_cast<uint32_t>(index) * sizeof(InstanceRecord);
}
inline InstanceRecord& InstanceRecordAt(int32_t index) {
  return *GuestRecord<InstanceRecord>(InstanceRecordAddress(index));
}
inline InstanceNode& NodeAt(uint32_t node) { return *GuestRecord<InstanceNode>(node); }

// Takes the record block from game memory unless one is held (a refusal
// leaves 0, logged), and gives it back.
void AllocEffectRecordBuffer();
void FreeEffectRecordBuffer();

// Every record an empty ring with its walk empty and no kind entry; every
// owner entry free and drained.
void InitInstanceRecords();
// The record the object owns, else the highest free one, else -1.
int32_t ClaimInstanceRecord(uint32_t object);
// Writes a particle at the record's write node and runs the definition's
// init routine on it; the node, or 0 when the pool had no particle left
// (then nothing has changed).
uint32_t EmitInstanceNode(int32_t record_index, int32_t definition, uint32_t a, uint32_t b, uint32_t pair);
// Gives a node's particle back and moves the node behind the walk's end:
// 1 released, 0 for a particle already dead or the end node itself.
uint32_t ReleaseInstanceNode(uint32_t record, uint32_t node);
// The release handler of the placed effect objects: the object's record
// emptied and freed (its routines kept for the next owner).
void ReleaseInstanceRecord(uint32_t object);

// Logs an object's record index past the block; null.
InstanceRecord* RecordOutsideBlock(uint32_t object, int32_t index);
// The record of a placed effect object, or null for a null object or one
// without a record.
inline InstanceRecord* ObjectInstanceRecord(uint32_t object) {
  if (object == 0u) return nullptr;
  const int32_t index = GuestRecord<PlacedEffectObject>(object)->record_index;
  if (index < 0) return nullptr;
  if (index >= kInstanceRecordCount) return RecordOutsideBlock(object, index);
  return &InstanceRecordAt(index);
}
// 1 stored, 0 for a null object or one without a record.
uint32_t SetInstanceGameDrift(uint32_t object, uint8_t drift);

// Emissions that found the pool exhausted since the last frame's warning.
uint32_t TakeDroppedEmissions();

}  // namespace korvend::effects
