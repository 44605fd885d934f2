#pragma once
// The statistics' per-stage counts of how a player's game went in a stage
// row (0..20; other rows count nothing): the stages in which the meter fell
// to a third (once until the stage ends, behind the run's gate), the
// continues (also counted over all rows) and the games that ran out.
// Counters saturate.

#include <cstdint>

namespace korvend::settings {

void CountStatsStageLowMeter(int32_t row);
void CountStatsStageContinue(int32_t row);
void CountStatsStageExpiry(int32_t row);

}  // namespace korvend::settings
