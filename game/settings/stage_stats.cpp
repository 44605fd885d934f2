/*
 * Collects stage statistics from the run state and the work copy's per-stage records. Values
 * recorded during play update averages at once and build up the run's sum and call count; the end
 * of a stage turns these into a ratio bucket and clears the run's per-stage marks.
 */
#include "game/settings/play_stats.h"

#include "game/settings/saturating_count.h"
#include "platform/runtime/logging.h"

#include <array>

namespace korvend::settings {
namespace {

// The class selector's value class.
constexpr std::array<uint32_t, 8> kValueClassOfSelector{0, 1, 1, 2, 2, 3, 3, 4};

bool IsStage(int32_t stage) { return stage >= 0 && stage < kStageCount; }

StageStatsRecord& StageRecord(int32_t stage) { return WorkPlayStats().stages[stage]; }

// The record's bucket for the run's ratio of extra values per value.
uint32_t RatioBucket(int32_t ratio) {
  // Limits are inclusive from below: 40 goes to bucket 0, 39 to bucket 1, and 9 to bucket 4.
  if (ratio >= 40) return 0;
  if (ratio >= 30) return 1;
  if (ratio >= 20) return 2;
  if (ratio >= 10) return 3;
  return 4;
}

void AddToAverage(be_u32& count, be_f32& average, uint32_t value) {
  // Read before the increment, because RunningAverage takes both the old and the new count.
  uint32_t old_count = count;
  SaturatingIncrement(count);
  average = RunningAverage(average, old_count, value, count);
}

}  // namespace

void SetCurrentStage(int32_t stage) {
  if (IsStage(stage)) gRunStats->current_stage = stage;
}

void CountStageEntryOnce(int32_t stage) {
  RunStats& run = *gRunStats;
  if (run.stage_entry_counted != 0 || !IsStage(stage)) return;
  SaturatingIncrement(StageRecord(stage).runs_entered);
  // Set only after a valid stage was counted, so a bad number does not use up the entry.
  run.stage_entry_counted = 1;
}

void IncrementStageTally(int32_t stage) {
  if (IsStage(stage)) SaturatingIncrement(StageRecord(stage).tally);
}

void RecordStageEnd(int32_t stage) {
  // A bad stage also leaves the run's marks as they are.
  if (!IsStage(stage)) return;
  RunStats& run = *gRunStats;
  int32_t current = run.current_stage;
  // A stage set earlier and not the one ending takes the credit, and its
  // ratio leaves one recorded value out.
  bool switched = current != kNoStage && current != stage;
  StageStatsRecord& record = StageRecord(switched ? current : stage);
  if (run.first_try != 0) SaturatingIncrement(record.first_try_ends);
  SaturatingIncrement(record.ends);
  SaturatingIncrement(run.stage_ends);
  int32_t calls = run.value_calls;
  if (run.first_try != 0 && calls > 0) {
    // With stage 3 set, stage 5 ending, 4 calls and a sum of 90, the divisor is 3, the ratio 30
    // and the bucket 1. A single call keeps divisor 1, which avoids dividing by zero.
    uint32_t divisor = static_cast<uint32_t>(switched && calls != 1 ? calls - 1 : calls);
    uint32_t ratio = run.extra_sum / divisor;
    SaturatingIncrement(record.ratio_buckets[RatioBucket(static_cast<int32_t>(ratio))]);
  }
  // Later ends add no first-try count and no ratio until this is set again.
  run.first_try = 0;
  run.low_meter_counted = 0;
  run.current_stage = kNoStage;
}

void RecordStageValue(uint32_t value, uint32_t extra, int32_t stage, int32_t class_selector, int32_t row) {
  if (!IsStage(stage) || class_selector < 0 || class_selector >= static_cast<int32_t>(kValueClassOfSelector.size()) ||
      row < 0 || row >= static_cast<int32_t>(kValueRowCount)) {
    VELA_LOG("settings", spdlog::level::warn,
             "RecordStageValue: stage {}, class selector {} or row {} out of range; value {} not recorded", stage,
             class_selector, row, value);
    return;
  }
  StageStatsRecord& record = StageRecord(stage);
  // Cells lie row by row: row 2 with selector 4, which is class 2, gives kValueClassCount * 2 + 2.
  uint32_t cell = kValueClassCount * static_cast<uint32_t>(row) + kValueClassOfSelector[class_selector];
  AddToAverage(record.cell_counts[cell], record.cell_averages[cell], value);
  AddToAverage(record.value_count, record.value_average, value);
  RunStats& run = *gRunStats;
  run.extra_sum += extra;
  run.tally_b_since_value = 0;
  run.last_extra = extra;
  // Added as unsigned because signed overflow is undefined in C++.
  run.value_calls = static_cast<int32_t>(static_cast<uint32_t>(int32_t{run.value_calls}) + 1u);
}

}  // namespace korvend::settings
