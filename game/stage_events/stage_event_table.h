#pragma once
// The stage-event table: 16 rows of 16 bytes, one per event of the stage
// sequence, indexed by the game state's event row. A row whose row word is
// -1 ends the table.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::stage_events {

inline constexpr uint32_t kStageEventTableEnd = 0xFFFFFFFFu;

struct StageEventRow {
  be_u32 word0;          // the row word; kStageEventTableEnd ends the table
  be_i32 stage;          // stage id 0: variant -1 or 0
  be_i32 variant_stage;  // stage id 1: variant 1
  be_u32 word12;         // stage id 2
};
KORVEND_RECORD_SIZE(StageEventRow, 16);
KORVEND_FIELD_AT(StageEventRow, stage, 4);
KORVEND_FIELD_AT(StageEventRow, variant_stage, 8);

constexpr int32_t kStageEventRowCount = 16;
using StageEventRows = std::array<StageEventRow, kStageEventRowCount>;

extern ImageConstant<StageEventRows> StageEventTable;  // 0x82020510

// The stage number of a row: word +4 for variant -1 or 0, word +8 for
// variant 1; -1 for any other variant or a row outside the table.
int32_t FindStageEventIndex(int32_t row, int32_t variant);
// The first row before the table's end that holds the stage number in
// either word; -1 when none.
int32_t FindStageEventRow(int32_t stage);

}  // namespace korvend::stage_events
