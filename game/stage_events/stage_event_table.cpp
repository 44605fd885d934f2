#include "game/stage_events/stage_event_table.h"

#include "platform/runtime/logging.h"

namespace korvend::stage_events {
namespace {

constexpr StageEventRow kEndRow{be_u32{kStageEventTableEnd}, be_i32{-1}, be_i32{-1}, be_u32{kStageEventTableEnd}};

// Row 0 plays stage 0; the sequence's further rows are not authored yet.
constexpr StageEventRows AuthoredRows() {
  StageEventRows rows{};
  rows[0] = StageEventRow{be_u32{0}, be_i32{0}, be_i32{0}, be_u32{0}};
  for (int32_t r = 1; r < kStageEventRowCount; ++r) rows[static_cast<size_t>(r)] = kEndRow;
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

int32_t FindStageEventRow(int32_t stage) {
  const StageEventRows& rows = *StageEventTable;
  for (int32_t row = 0; row < kStageEventRowCount; ++row) {
    const StageEventRow& entry = rows[static_cast<size_t>(row)];
    if (entry.word0 == kStageEventTableEnd) break;
    if (entry.stage.get() == stage || entry.variant_stage.get() == stage) return row;
  }
  return -1;
}

}  // namespace korvend::stage_events
