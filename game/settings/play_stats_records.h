#pragma once
// The long-term play statistics kept in block 1 of the save image, and the
// counters of the current play run that are folded into them when the run
// ends. Counters saturate at 0xFFFFFFFF unless a field says "plain".

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::settings {

constexpr int32_t kStageCount = 21;
constexpr int32_t kNoStage = -1;
constexpr uint32_t kResultBucketCount = 31;
constexpr uint32_t kRunBucketCount = 5;
constexpr uint32_t kRatioBucketCount = 5;
constexpr uint32_t kValueClassCount = 5;
constexpr uint32_t kValueRowCount = 3;
constexpr uint32_t kValueCellCount = kValueClassCount * kValueRowCount;

struct StageStatsRecord {
  be_u32 unused_00;
  be_u32 value_count;     // values recorded for the stage
  be_u32 special_uses;    // special modes started in the stage
  be_u32 first_try_ends;  // stage ends with the first-try flag set
  be_u32 ends;
  be_u32 tally;           // IncrementStageTally
  be_f32 value_average;   // running average of every value recorded
  be_u32 runs_entered;    // at most one per run
  // Ratio of the run's extra values per recorded value: at least 40, 30..39,
  // 20..29, 10..19, below 10.
  be_u32 ratio_buckets[kRatioBucketCount];
  be_u32 cell_counts[kValueCellCount];  // cell = 5 x row + class
  be_f32 cell_averages[kValueCellCount];
};
KORVEND_RECORD_SIZE(StageStatsRecord, 172);
KORVEND_FIELD_AT(StageStatsRecord, value_count, 4);
KORVEND_FIELD_AT(StageStatsRecord, first_try_ends, 12);
KORVEND_FIELD_AT(StageStatsRecord, ends, 16);
KORVEND_FIELD_AT(StageStatsRecord, tally, 20);
KORVEND_FIELD_AT(StageStatsRecord, value_average, 24);
KORVEND_FIELD_AT(StageStatsRecord, runs_entered, 28);
KORVEND_FIELD_AT(StageStatsRecord, ratio_buckets, 32);
KORVEND_FIELD_AT(StageStatsRecord, cell_counts, 52);
KORVEND_FIELD_AT(StageStatsRecord, cell_averages, 112);

// Block 1 of the save image (image offset 76); offsets here are from the
// block's start. Words not named stay zero.
struct PlayStats {
  be_u32 result_max;
  be_u32 result_min;
  be_u32 result_total;
  be_f32 result_average;
  uint8_t pad_10[8];
  be_u32 play_time;       // in the unit of GetScaledRunTime
  be_u32 rolls;           // the player's completed roll gestures
  be_u32 games;           // N
  be_u32 first_games;     // games that were the first of their run
  be_u32 runs_mark_b;     // runs that ended with run mark B
  be_u32 flagged_games;   // games recorded with the flag set
  be_u32 special_uses;    // special modes started
  uint8_t pad_34[36];
  be_u32 runs_mark_a;     // runs that ended with run mark A
  be_u32 result_histogram[kResultBucketCount];  // plain increments
  be_u32 tally_c_total;
  be_f32 flagged_share;   // flagged_games / first_games
  be_u32 tally_c_stage_ends;  // stage ends of the runs that had tally C
  be_u32 tally_c_stage_ends_min;
  be_f32 tally_c_stage_ends_average;  // tally_c_stage_ends / tally_c_total
  uint8_t pad_ec[12];
  be_f32 tally_a_average;  // per game
  be_f32 tally_b_average;
  be_f32 run_bucket_averages[kRunBucketCount];
  StageStatsRecord stages[kStageCount];
  // By stage row: stages in which the player's meter fell to a third, the
  // continues and the games that ran out in the row.
  be_u32 stage_low_meters[kStageCount];
  be_u32 stage_continues[kStageCount];
  be_u32 stage_expiries[kStageCount];
  be_u32 continues;  // every continue
  uint8_t rest[4048];
};
KORVEND_RECORD_SIZE(PlayStats, 8192);
KORVEND_FIELD_AT(PlayStats, result_min, 80 - 76);
KORVEND_FIELD_AT(PlayStats, result_total, 84 - 76);
KORVEND_FIELD_AT(PlayStats, result_average, 88 - 76);
KORVEND_FIELD_AT(PlayStats, play_time, 100 - 76);
KORVEND_FIELD_AT(PlayStats, games, 108 - 76);
KORVEND_FIELD_AT(PlayStats, first_games, 112 - 76);
KORVEND_FIELD_AT(PlayStats, runs_mark_b, 116 - 76);
KORVEND_FIELD_AT(PlayStats, flagged_games, 120 - 76);
KORVEND_FIELD_AT(PlayStats, runs_mark_a, 164 - 76);
KORVEND_FIELD_AT(PlayStats, result_histogram, 168 - 76);
KORVEND_FIELD_AT(PlayStats, tally_c_total, 292 - 76);
KORVEND_FIELD_AT(PlayStats, flagged_share, 296 - 76);
KORVEND_FIELD_AT(PlayStats, tally_c_stage_ends, 300 - 76);
KORVEND_FIELD_AT(PlayStats, tally_c_stage_ends_min, 304 - 76);
KORVEND_FIELD_AT(PlayStats, tally_c_stage_ends_average, 308 - 76);
KORVEND_FIELD_AT(PlayStats, tally_a_average, 324 - 76);
KORVEND_FIELD_AT(PlayStats, tally_b_average, 328 - 76);
KORVEND_FIELD_AT(PlayStats, run_bucket_averages, 332 - 76);
KORVEND_FIELD_AT(PlayStats, stages, 352 - 76);
KORVEND_FIELD_AT(PlayStats, stage_low_meters, 3888);
KORVEND_FIELD_AT(PlayStats, continues, 4140);
KORVEND_FIELD_AT(PlayStats, rest, 4144);

// The current play run, cleared when it starts.
struct RunStats {
  uint8_t folded;  // FoldRunStats has run for this run
  uint8_t pad_01[3];
  be_u32 tally_a;
  be_u32 tally_b;
  be_u32 tally_b_since_value;  // since the last RecordStageValue
  be_u32 buckets[kRunBucketCount];
  uint8_t first_try;  // no stage has ended yet
  uint8_t low_meter_counted;  // the low-meter count's gate: set by its first count, cleared at a stage's end
  uint8_t pad_26[20];
  uint8_t stage_entry_counted;
  uint8_t pad_3b;
  be_u32 stage_ends;
  uint8_t mark_a;
  uint8_t mark_b;
  uint8_t pad_42[2];
  be_u32 extra_sum;   // plain
  be_u32 last_extra;
  be_i32 value_calls;  // RecordStageValue calls, plain
  be_i32 current_stage;  // 0..20 or kNoStage
  be_u32 games;
  be_u32 tally_c;
};
KORVEND_RECORD_SIZE(RunStats, 92);
KORVEND_FIELD_AT(RunStats, tally_a, 4);
KORVEND_FIELD_AT(RunStats, tally_b, 8);
KORVEND_FIELD_AT(RunStats, tally_b_since_value, 12);
KORVEND_FIELD_AT(RunStats, buckets, 16);
KORVEND_FIELD_AT(RunStats, first_try, 36);
KORVEND_FIELD_AT(RunStats, low_meter_counted, 37);
KORVEND_FIELD_AT(RunStats, stage_entry_counted, 58);
KORVEND_FIELD_AT(RunStats, stage_ends, 60);
KORVEND_FIELD_AT(RunStats, mark_a, 64);
KORVEND_FIELD_AT(RunStats, mark_b, 65);
KORVEND_FIELD_AT(RunStats, extra_sum, 68);
KORVEND_FIELD_AT(RunStats, last_extra, 72);
KORVEND_FIELD_AT(RunStats, value_calls, 76);
KORVEND_FIELD_AT(RunStats, current_stage, 80);
KORVEND_FIELD_AT(RunStats, games, 84);
KORVEND_FIELD_AT(RunStats, tally_c, 88);

extern GuestGlobal<RunStats> gRunStats;  // 0x825A9B54

}  // namespace korvend::settings
