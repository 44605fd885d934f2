/*
 * Translates between rows of the stage-event table and stage numbers, in both directions. Both
 * lookups only read the table and answer -1 when they find nothing.
 */
#include "game/play/stage_events.h"

#include "platform/runtime/logging.h"

namespace korvend::play {

ImageConstant<StageEventRows> StageEventTable{"StageEventTable", PinnedAt{0x82020510},
                                              StageEventRows{StageEventRow{be_u32{0}, be_i32{0}, be_i32{0}, be_u32{0}}}};

int32_t FindStageEventIndex(int32_t row, int32_t variant) {
  // The check comes before the cast to size_t, which would turn a negative row into a huge index.
  if (row < 0 || row >= kStageEventRowCount) {
    VELA_LOG("play", spdlog::level::warn, "FindStageEventIndex: row {} outside the stage-event table", row);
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
    // With the built-in row of zeros, stage 0 gives row 0 and stage 5 gives -1.
    if (entry.stage.get() == stage || entry.variant_stage.get() == stage) return row;
  }
  return -1;
}

}  // namespace korvend::play
