/*
 * Holds the authored stage-event table and the lookups over it. One group of functions reads stage
 * numbers by row, variant or flat index; the other converts between row numbers and guest
 * addresses, which is how the status record refers to its current and next row. Both address
 * directions rest on the table's base and the 16-byte row size.
 */
#include "game/stage_events/stage_event_table.h"

#include "platform/runtime/logging.h"

namespace korvend::stage_events {
namespace {

// All four words are -1, so a reader stops here whether it tests the row word or the first column.
constexpr StageEventRow kEndRow{be_u32{kStageEventTableEnd}, be_i32{-1}, be_i32{-1}, be_u32{kStageEventTableEnd}};

constexpr int32_t kNoStage = -1;
constexpr int32_t kRouteBStage = 13;

// The third column is fixed at -1, so an authored row offers at most two stages.
constexpr StageEventRow Row(uint32_t word, int32_t a, int32_t b) {
  return StageEventRow{be_u32{word}, be_i32{a}, be_i32{b}, be_u32{static_cast<uint32_t>(kNoStage)}};
}

// The demo sequence: stage 0's event, a choice between stage 1 and stage 13
// (one of the two stages whose clear shows the panel board of key 2), an
// event of stage 0 followed by both detours, and one that ends the sequence
// early unless the options allow it.
constexpr StageEventRows AuthoredRows() {
  StageEventRows rows{};
  rows[0] = Row(0x0000, 0, kNoStage);
  rows[1] = Row(kStageEventRowChoose, 1, kRouteBStage);
  rows[2] = Row(kStageEventRowFirstDetour | kStageEventRowSecondDetour, 0, kNoStage);
  rows[3] = Row(kStageEventRowEarlyEnd, 0, kNoStage);
  // Rows 4 to 15 are all end rows; readers that stop at the end mark see four events.
  for (int32_t r = 4; r < kStageEventRowCount; ++r) rows[static_cast<size_t>(r)] = kEndRow;
  return rows;
}

}  // namespace

ImageConstant<StageEventRows> StageEventTable{"StageEventTable", PinnedAt{0x82020510}, AuthoredRows()};

int32_t FindStageEventIndex(int32_t row, int32_t variant) {
  if (row < 0 || row >= kStageEventRowCount) {
    VELA_LOG("stage_events", spdlog::level::warn, "FindStageEventIndex: row {} outside the stage-event table", row);
    return -1;
  }
  const StageEventRow& entry = (*StageEventTable)[static_cast<size_t>(row)];
  if (variant == -1 || variant == 0) return entry.stage.get();
  if (variant == 1) return entry.variant_stage.get();
  return -1;
}

std::array<int32_t, kStageEventColumnsPerRow> StageEventColumns(const StageEventRow& row) {
  return {row.stage.get(), row.variant_stage.get(), static_cast<int32_t>(row.word12.get())};
}

// With the authored rows, stage 0 gives 0, stage 1 gives 1 and stage 13 gives 2. A stage that is
// absent gives 5, the number of used columns, so the result alone does not prove a match.
// Searching for -1 also gives 5, because the -1 test comes before the comparison.
int32_t FindStageEventRow(int32_t stage) {
  int32_t n = 0;
  const StageEventRows& rows = *StageEventTable;
  for (size_t r = 0; r < rows.size(); ++r) {
    const StageEventRow& row = rows[r];
    if (r > 0 && row.word0 == kStageEventTableEnd) break;
    for (int32_t column : StageEventColumns(row)) {
      if (column == -1) break;
      if (column == stage) return n;
      ++n;
    }
  }
  return n;
}

uint32_t StageEventRowAddress(int32_t row, const char* caller) {
  if (row < 0 || row >= kStageEventRowCount) {
    VELA_LOG("stage_events", spdlog::level::warn, "{}: event row {} outside the stage-event table", caller, row);
    return 0;
  }
  return StageEventTable.address() + static_cast<uint32_t>(row) * sizeof(StageEventRow);
}

int32_t StageEventRowIndex(uint32_t address) {
  const uint32_t base = StageEventTable.address();
  if (address < base) return -1;
  const uint32_t offset = address - base;
  // Only exact row starts count: offset 32 is row 2, offset 40 lies inside a row and gives -1, and
  // offset 256 is just past row 15 and gives -1.
  if (offset % sizeof(StageEventRow) != 0u || offset / sizeof(StageEventRow) >= kStageEventRowCount) return -1;
  return static_cast<int32_t>(offset / sizeof(StageEventRow));
}

// Address 0 lies below the table's base, so a next_row of 0 comes back as null.
const StageEventRow* StageEventRowAt(uint32_t address) {
  const int32_t row = StageEventRowIndex(address);
  return row < 0 ? nullptr : &(*StageEventTable)[static_cast<size_t>(row)];
}

}  // namespace korvend::stage_events
