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

// Bits of a row word.
inline constexpr uint32_t kStageEventRowChoose = 0x1;         // the player picks the column
inline constexpr uint32_t kStageEventRowLevelFour = 0x2;      // column 1 from level setting 4
inline constexpr uint32_t kStageEventRowLevelFive = 0x4;      // column 1 from level setting 5
inline constexpr uint32_t kStageEventRowRandomA = 0x8;        // a column at random
inline constexpr uint32_t kStageEventRowRandomB = 0x10;       // a column at random
inline constexpr uint32_t kStageEventRowKeepChoice = 0x20;    // the last choice stays
inline constexpr uint32_t kStageEventRowChoiceBits = 0x3f;
inline constexpr uint32_t kStageEventRowFirstDetour = 0x40;   // the stage clear
inline constexpr uint32_t kStageEventRowEarlyEnd = 0x400;     // the end unless the options allow more
inline constexpr uint32_t kStageEventRowSecondDetour = 0x1000;  // the interlude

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

// A row's three stage columns in order; a -1 column ends the row.
constexpr int32_t kStageEventColumnsPerRow = 3;
std::array<int32_t, kStageEventColumnsPerRow> StageEventColumns(const StageEventRow& row);

extern ImageConstant<StageEventRows> StageEventTable;  // 0x82020510

// The stage number of a row: word +4 for variant -1 or 0, word +8 for
// variant 1; -1 for any other variant or a row outside the table.
int32_t FindStageEventIndex(int32_t row, int32_t variant);
// The flat index of the first column holding the stage (the table's used
// columns counted row by row), or the count of used columns when none does.
int32_t FindStageEventRow(int32_t stage);

// The guest address of row `row`; 0 (logged with `caller`) outside the table.
uint32_t StageEventRowAddress(int32_t row, const char* caller);
// The row at a guest address StageEventRowAddress gave; null for 0 or an
// address that is not a row of the table.
const StageEventRow* StageEventRowAt(uint32_t address);
// The row's index 0..15 at such an address; -1 otherwise.
int32_t StageEventRowIndex(uint32_t address);

}  // namespace korvend::stage_events
