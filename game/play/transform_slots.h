#pragma once
// The transform-slot tables and their data set 7, as far as the start-up
// load task needs them.
//
// Built only as far as today's callers need: the collision groups do not
// exist yet, so a reset only counts its reference on the data set, whose
// load is in place at once (whoever holds it sets busy again), and a slot
// places no mesh: any code is accepted while a slot number is free.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

struct TransformSlotData {
  be_i32 references;  // on data set 7
  uint8_t busy;       // 1 while the data set's request is loading
  uint8_t pad_5[3];
};
KORVEND_RECORD_SIZE(TransformSlotData, 8);
KORVEND_FIELD_AT(TransformSlotData, busy, 4);

extern GuestGlobal<TransformSlotData> gTransformSlotData;

inline constexpr int32_t kTransformSlotCapacity = 64;
inline constexpr uint32_t kTransformSlotNumberShift = 10;

// One placed collision mesh: its placement and inverse, and the words that
// decide whether the queries test it.
struct TransformSlot {
  be_f32 matrix[16];   // mesh-local to world
  be_f32 inverse[16];  // world to mesh-local
  be_u32 mesh;         // 0: no collision groups yet
  be_u32 key;          // code | slot number << 10
  be_u32 info_word;
  be_u32 enable;
  be_u32 has_matrix;
  be_i32 slot_number;  // 0..63, unique among the used slots
  be_u32 transient;
  be_u32 mask;
  be_u32 group;
};
KORVEND_RECORD_SIZE(TransformSlot, 164);
KORVEND_FIELD_AT(TransformSlot, inverse, 64);
KORVEND_FIELD_AT(TransformSlot, mesh, 128);
KORVEND_FIELD_AT(TransformSlot, key, 132);
KORVEND_FIELD_AT(TransformSlot, info_word, 136);
KORVEND_FIELD_AT(TransformSlot, enable, 140);
KORVEND_FIELD_AT(TransformSlot, has_matrix, 144);
KORVEND_FIELD_AT(TransformSlot, slot_number, 148);
KORVEND_FIELD_AT(TransformSlot, transient, 152);
KORVEND_FIELD_AT(TransformSlot, mask, 156);
KORVEND_FIELD_AT(TransformSlot, group, 160);

// Used slots fill positions 0..count-1 in order of addition; the rest is zero.
struct TransformSlotTable {
  TransformSlot slots[kTransformSlotCapacity];
  be_i32 count;
};
KORVEND_RECORD_SIZE(TransformSlotTable, 64 * 164 + 4);
KORVEND_FIELD_AT(TransformSlotTable, count, 64 * 164);

extern GuestGlobal<TransformSlotTable> gTransformSlotTable;

// Clears the tables and acquires data set 7.
void ResetTransformSlotTables();
uint8_t IsTransformDataLoading();

// Adds a slot for the code with the smallest free slot number; answers its
// key, or 0 when all 64 are in use.
uint32_t AddTransformSlot(uint32_t code, uint32_t mask, uint32_t transient);
// The entry point other subsystems call: the last two arguments swapped.
uint32_t AddTransformSlotSwapped(uint32_t code, uint32_t transient, uint32_t mask);
// Places the slot with that key at the matrix (and keeps its inverse);
// 0 when there is no such slot or no matrix.
int32_t SetTransformSlotMatrix(uint32_t key, GuestPtr<be_f32> matrix);
// Removes the slot with that key; the slots after it move down. 0 when none.
int32_t RemoveTransformSlot(uint32_t key);
// The name the model instances call it by.
void FindTransformSlot(uint32_t key);

}  // namespace korvend::play
