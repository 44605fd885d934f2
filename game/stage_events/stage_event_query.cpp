#include "game/stage_events/stage_event_query.h"

#include "game/stage_events/stage_event_table.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <array>

namespace korvend::stage_events {
namespace {

constexpr int32_t kColumnsPerRow = 3;

std::array<int32_t, kColumnsPerRow> Columns(const StageEventRow& row) {
  return {row.stage.get(), row.variant_stage.get(), static_cast<int32_t>(row.word12.get())};
}

void Store(uint32_t out, int32_t value) {
  if (out != 0) *GuestPtr<be_i32>(out) = value;
}

}  // namespace

int32_t FindStageEventColumn(int32_t stage) {
  int32_t n = 0;
  const StageEventRows& rows = *StageEventTable;
  for (size_t r = 0; r < rows.size(); ++r) {
    const StageEventRow& row = rows[r];
    if (r > 0 && row.word0 == kStageEventTableEnd) break;
    for (int32_t column : Columns(row)) {
      if (column == -1) break;
      if (column == stage) return n;
      ++n;
    }
  }
  return n;
}

uint32_t QueryStageEvent(int32_t flat_index, uint32_t row_out, uint32_t column_out) {
  int32_t r = 0;
  for (const StageEventRow& row : *StageEventTable) {
    if (r > 0 && row.word0 == kStageEventTableEnd) break;
    const std::array<int32_t, kColumnsPerRow> columns = Columns(row);
    for (int32_t j = 0; j < kColumnsPerRow; ++j) {
      if (columns[static_cast<size_t>(j)] == -1) break;
      if (FindStageEventColumn(columns[static_cast<size_t>(j)]) == flat_index) {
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
