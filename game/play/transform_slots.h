#pragma once
// The transform-slot tables and their data set 7, as far as the start-up
// load task needs them.
//
// Built only as far as today's callers need: the slot tables and the data
// set do not exist yet, so a reset only counts its reference on the data
// set, whose load is in place at once; whoever holds it sets busy again.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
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

// Clears the tables and acquires data set 7.
void ResetTransformSlotTables();
uint8_t IsTransformDataLoading();

}  // namespace korvend::play
