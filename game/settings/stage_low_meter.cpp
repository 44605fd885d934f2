/*
 * Adds per-stage events to the work copy's statistics, skipping rows outside the stage table.
 */
#include "game/settings/stage_low_meter.h"

#include "game/settings/play_stats.h"
#include "game/settings/saturating_count.h"

namespace korvend::settings {
namespace {

bool IsRow(int32_t row) { return row >= 0 && row < kStageCount; }

}  // namespace

void CountStatsStageLowMeter(int32_t row) {
  RunStats& run = *gRunStats;
  if (run.low_meter_counted != 0) return;
  // The gate closes even for a row out of range, so a valid row after it is not counted until
  // RecordStageEnd reopens the gate.
  run.low_meter_counted = 1;
  if (IsRow(row)) SaturatingIncrement(WorkPlayStats().stage_low_meters[row]);
}

void CountStatsStageContinue(int32_t row) {
  if (!IsRow(row)) return;
  PlayStats& stats = WorkPlayStats();
  SaturatingIncrement(stats.stage_continues[row]);
  SaturatingIncrement(stats.continues);
}

void CountStatsStageExpiry(int32_t row) {
  if (IsRow(row)) SaturatingIncrement(WorkPlayStats().stage_expiries[row]);
}

}  // namespace korvend::settings
