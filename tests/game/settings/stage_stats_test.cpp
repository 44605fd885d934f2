/*
 * Feeds stage values, entries and ends into the play statistics and checks the lasting per-stage
 * records next to the counters of the current run. RecordStageValue averages its first argument
 * into the stage and sums its second in the run; RecordStageEnd divides that sum by the number of
 * calls and counts the result in a ratio bucket. ResetRunStats starts a new run, which reopens
 * what counts once per run.
 */
#include "tests/game/settings/play_stats_fixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace korvend::settings {
namespace {

using StageStatsTest = PlayStatsTest;

TEST_F(StageStatsTest, StageEndCreditsTheStageAndBucketsTheRatio) {
  SetCurrentStage(3);
  RecordStageValue(10, 25, 3, 0, 0);
  RecordStageValue(10, 30, 3, 0, 0);  // 55 / 2 = 27
  RecordStageEnd(3);
  const StageStatsRecord& stage = Stats().stages[3];
  EXPECT_EQ(stage.first_try_ends, 1u);
  EXPECT_EQ(stage.ends, 1u);
  EXPECT_EQ(stage.ratio_buckets[2], 1u) << "20..29";
  EXPECT_EQ(Run().stage_ends, 1u);
  EXPECT_EQ(Run().first_try, 0);
  EXPECT_EQ(Run().current_stage, kNoStage);

  // No value came in since the first end, so this one raises the end counts but adds no ratio.
  RecordStageEnd(3);
  EXPECT_EQ(stage.first_try_ends, 1u) << "only the first end of the run is a first try";
  EXPECT_EQ(stage.ends, 2u);
  EXPECT_EQ(stage.ratio_buckets[2], 1u);
  EXPECT_EQ(Run().stage_ends, 2u);
}

// The end names stage 5 while stage 2 is still current, so stage 2 gets the credit. The sum keeps
// all three extras but the divisor drops the last call; 80 / 3 = 26 would have landed in bucket 2.
TEST_F(StageStatsTest, EndAfterTheStageChangedCreditsThePreviousStage) {
  SetCurrentStage(2);
  RecordStageValue(1, 30, 2, 0, 0);
  RecordStageValue(1, 30, 2, 0, 0);
  RecordStageValue(1, 20, 5, 0, 0);  // 80 / (3 - 1) = 40
  RecordStageEnd(5);
  EXPECT_EQ(Stats().stages[2].ends, 1u);
  EXPECT_EQ(Stats().stages[2].first_try_ends, 1u);
  EXPECT_EQ(Stats().stages[2].ratio_buckets[0], 1u) << "divided by c - 1: 40, not 26";
  EXPECT_EQ(Stats().stages[5].ends, 0u);
}

TEST_F(StageStatsTest, RatioBuckets) {
  struct Case {
    uint32_t extra;
    uint32_t bucket;
  };
  // Buckets run downwards in tens: 40 and more is 0, below 10 is 4. 0x80000000 lands in 4, as a
  // negative number would, despite its unsigned size.
  const Case cases[] = {{40, 0}, {39, 1}, {30, 1}, {29, 2}, {20, 2}, {19, 3}, {10, 3}, {9, 4}, {0x80000000u, 4}};
  for (const Case& c : cases) {
    ResetRunStats();
    RecordStageValue(0, c.extra, 0, 0, 0);
    RecordStageEnd(0);
    EXPECT_EQ(Stats().stages[0].ratio_buckets[c.bucket], 1u) << "ratio " << c.extra;
    // Cleared because neighbouring cases share a bucket and each expects a count of exactly 1.
    Stats().stages[0].ratio_buckets[c.bucket] = 0;
  }
  ResetRunStats();
  RecordStageEnd(0);  // no value recorded: no ratio
  for (uint32_t b = 0; b < kRatioBucketCount; ++b) EXPECT_EQ(Stats().stages[0].ratio_buckets[b], 0u);
}

TEST_F(StageStatsTest, StageEntryCountsOncePerRun) {
  CountStageEntryOnce(21);
  CountStageEntryOnce(-1);
  CountStageEntryOnce(4);
  CountStageEntryOnce(4);
  CountStageEntryOnce(6);
  EXPECT_EQ(Stats().stages[4].runs_entered, 1u) << "out-of-range stages do not use up the run's count";
  EXPECT_EQ(Stats().stages[6].runs_entered, 0u) << "not even for another stage";
  ResetRunStats();
  CountStageEntryOnce(6);
  EXPECT_EQ(Stats().stages[6].runs_entered, 1u);
}

// A refused stage must not use up the run's first try either. Stage 20 is the last valid row, so
// 21 tests the first one past the end.
TEST_F(StageStatsTest, OutOfRangeStagesAreIgnored) {
  for (int32_t stage : {-1, 21, 1000}) {
    SetCurrentStage(stage);
    IncrementStageTally(stage);
    RecordStageEnd(stage);
  }
  EXPECT_EQ(Run().current_stage, kNoStage);
  EXPECT_EQ(Run().first_try, 1);
  EXPECT_EQ(Run().stage_ends, 0u);
  IncrementStageTally(20);
  EXPECT_EQ(Stats().stages[20].tally, 1u);
}

TEST_F(StageStatsTest, ValuesAverageIntoTheirCellAndTheStage) {
  // Class selectors 1 and 2 share class 1; row 2 puts it in cell 11.
  RecordStageValue(10, 3, 7, 1, 2);
  RecordStageValue(20, 4, 7, 2, 2);
  RecordStageValue(40, 5, 7, 7, 0);  // class 4, cell 4
  // Both cells fit 5 * row + class: 5 * 2 + 1 = 11 and 5 * 0 + 4 = 4. Cell 11 averages 10 and 20,
  // while the stage average takes in all three values.
  const StageStatsRecord& stage = Stats().stages[7];
  EXPECT_EQ(stage.cell_counts[11], 2u);
  EXPECT_FLOAT_EQ(stage.cell_averages[11], 15.0f);
  EXPECT_EQ(stage.cell_counts[4], 1u);
  EXPECT_FLOAT_EQ(stage.cell_averages[4], 40.0f);
  EXPECT_EQ(stage.value_count, 3u);
  EXPECT_FLOAT_EQ(stage.value_average, 70.0f / 3.0f);
  EXPECT_EQ(Run().extra_sum, 12u);
  EXPECT_EQ(Run().last_extra, 5u);
  EXPECT_EQ(Run().value_calls, 3);

  IncrementRunTallyB();
  EXPECT_EQ(Run().tally_b_since_value, 1u);
  RecordStageValue(0, 0, 7, 0, 0);
  EXPECT_EQ(Run().tally_b_since_value, 0u);
}

// Adding 8 to an average of 8 must leave 8. A count that wrapped to 0 would spoil the average as
// well as the counter.
TEST_F(StageStatsTest, SaturatedCellKeepsItsCountAndStillAverages) {
  StageStatsRecord& stage = Stats().stages[0];
  stage.cell_counts[0] = 0xFFFFFFFFu;
  stage.cell_averages[0] = 8.0f;
  RecordStageValue(8, 0, 0, 0, 0);
  EXPECT_EQ(stage.cell_counts[0], 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(stage.cell_averages[0], 8.0f);
}

TEST_F(StageStatsTest, ValueOutsideItsRecordIsIgnored) {
  struct Case {
    int32_t stage;
    int32_t class_selector;
    int32_t row;
  };
  const Case cases[] = {{21, 0, 0}, {-1, 0, 0}, {0, 8, 0}, {0, -1, 0}, {0, 0, 3}, {0, 0, -1}};
  // The whole save image is compared, so a write that strays into a neighbouring record is caught
  // too.
  const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(gSaveWorkImage.get()),
                                    reinterpret_cast<const uint8_t*>(gSaveWorkImage.get()) + sizeof(core::SaveImage));
  for (const Case& c : cases) RecordStageValue(5, 5, c.stage, c.class_selector, c.row);
  EXPECT_EQ(std::memcmp(before.data(), gSaveWorkImage.get(), before.size()), 0);
  EXPECT_EQ(Run().value_calls, 0);
  EXPECT_EQ(Run().extra_sum, 0u);
}

}  // namespace
}  // namespace korvend::settings
