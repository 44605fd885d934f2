#pragma once
// Lookups of the stage-event table by flat index: the used columns (stage
// numbers, -1 ends a row) counted row by row from row 0, column 0, as
// FindStageEventRow (stage_event_table.h) counts them.
//
// The table is read as {row word, three stage columns}; a row word of -1
// after the first row ends it.

#include <cstdint>

namespace korvend::stage_events {

// 1 and the row and column (0..2) of the flat index; 0 and 0 in each output
// otherwise. Outputs are guest addresses of s32 words and may be 0.
uint32_t QueryStageEvent(int32_t flat_index, uint32_t row_out, uint32_t column_out);
// The same with the two outputs in the other order.
uint32_t QueryStageEventSwapped(int32_t flat_index, uint32_t column_out, uint32_t row_out);

}  // namespace korvend::stage_events
