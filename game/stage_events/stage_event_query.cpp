/*
 * Turns a flat index back into a row and column by walking the rows and asking FindStageEventRow
 * for the flat index of each stage it meets. The first match fills the outputs.
 */
#include "game/stage_events/stage_event_query.h"

#include "game/stage_events/stage_event_table.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <array>

namespace korvend::stage_events {
namespace {

void Store(uint32_t out, int32_t value) {
  if (out != 0) *GuestPtr<be_i32>(out) = value;
}

}  // namespace

uint32_t QueryStageEvent(int32_t flat_index, uint32_t row_out, uint32_t column_out) {
  int32_t r = 0;
  for (const StageEventRow& row : *StageEventTable) {
    // Row 0 is read even when its word is the end mark, the same exception FindStageEventRow
    // makes.
    if (r > 0 && row.word0 == kStageEventTableEnd) break;
    const std::array<int32_t, kStageEventColumnsPerRow> columns = StageEventColumns(row);
    for (int32_t j = 0; j < kStageEventColumnsPerRow; ++j) {
      if (columns[static_cast<size_t>(j)] == -1) break;
      // In the authored table index 2 matches stage 13, giving row 1, column 1.
      if (FindStageEventRow(columns[static_cast<size_t>(j)]) == flat_index) {
        Store(row_out, r);
        Store(column_out, j);
        return 1;
      }
    }
    ++r;
  }
  Store(row_out, 0);
  Store(column_out, 0);
  return 0;
}

uint32_t QueryStageEventSwapped(int32_t flat_index, uint32_t column_out, uint32_t row_out) {
  return QueryStageEvent(flat_index, row_out, column_out);
}

}  // namespace korvend::stage_events
