#pragma once
// The stage-event table: one 16-byte row per course entry, mapping rows to
// stage numbers for the game state.
//
// Built only as far as the game state's reset needs: the table holds one
// row (stage 0), and the stage-event status record and task do not exist.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::play {

struct StageEventRow {
  be_u32 word0;
  be_i32 stage;          // variant -1 or 0
  be_i32 variant_stage;  // variant 1
  be_u32 word12;
};
KORVEND_RECORD_SIZE(StageEventRow, 16);
KORVEND_FIELD_AT(StageEventRow, stage, 4);
KORVEND_FIELD_AT(StageEventRow, variant_stage, 8);

constexpr int32_t kStageEventRowCount = 1;
using StageEventRows = std::array<StageEventRow, kStageEventRowCount>;

extern ImageConstant<StageEventRows> StageEventTable;  // 0x82020510

// The stage number of a row: word +4 for variant -1 or 0, word +8 for
// variant 1; -1 for any other variant or a row outside the table.
int32_t FindStageEventIndex(int32_t row, int32_t variant);
// The first row that holds the stage number in either word; -1 when none.
int32_t FindStageEventRow(int32_t stage);

}  // namespace korvend::play
