/*
 * Checks the round trip between a run's integer counters and the averages kept across runs.
 * ResetRunStats multiplies stored averages by the game count to rebuild running totals, the
 * Increment calls add to them, and FoldRunStats divides by the game count again, so a run carries
 * the totals of those before it. The folded mark stops a second fold of the same run, and the next
 * reset clears it.
 */
#include "tests/game/settings/play_stats_fixture.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace korvend::settings {
namespace {

using PlayRunTest = PlayStatsTest;

TEST_F(PlayRunTest, ResetRebuildsTotalsFromTheAverages) {
  Stats().games = 4;
  Stats().tally_a_average = 2.3f;  // 4 x 2.3 + 0.5 = 9.7
  // Stored floats may fit no counter: NaN must become 0, and 4 x 1e30 the 32-bit maximum.
  Stats().tally_b_average = std::numeric_limits<float>::quiet_NaN();
  Stats().run_bucket_averages[0] = 1e30f;  // beyond 2^63
  Stats().run_bucket_averages[1] = 0.25f;
  Stats().run_bucket_averages[4] = 1.5e9f;  // 6e9: only the low 32 bits stay
  Run().tally_c = 9;
  Run().folded = 1;

  ResetRunStats();
  EXPECT_EQ(Run().tally_a, 9u);
  EXPECT_EQ(Run().tally_b, 0u) << "NaN";
  EXPECT_EQ(Run().buckets[0], 0xFFFFFFFFu);
  EXPECT_EQ(Run().buckets[1], 1u);
  // 6,000,000,000 - 2^32 = 1,705,032,704. A product that fits 64 bits is cut to its low half,
  // while the far larger one in bucket 0 is clamped.
  EXPECT_EQ(Run().buckets[4], static_cast<uint32_t>(6'000'000'000ull));
  EXPECT_EQ(Run().tally_c, 0u);
  EXPECT_EQ(Run().folded, 0);
  EXPECT_EQ(Run().current_stage, kNoStage);
  EXPECT_EQ(Run().first_try, 1);
}

TEST_F(PlayRunTest, FoldTurnsTheRunIntoAveragesOnce) {
  Stats().games = 4;
  Stats().first_games = 2;
  Stats().flagged_games = 1;
  Run().tally_a = 10;
  Run().tally_b = 2;
  Run().buckets[3] = 6;
  Run().mark_a = 1;
  Run().tally_c = 1;
  Run().stage_ends = 5;

  FoldRunStats();
  EXPECT_FLOAT_EQ(Stats().tally_a_average, 2.5f);
  EXPECT_FLOAT_EQ(Stats().tally_b_average, 0.5f);
  EXPECT_FLOAT_EQ(Stats().run_bucket_averages[3], 1.5f);
  // The divisor here is first_games, not games: 1 / 2, where games would give 1 / 4.
  EXPECT_FLOAT_EQ(Stats().flagged_share, 0.5f);
  EXPECT_EQ(Stats().runs_mark_a, 1u);
  EXPECT_EQ(Stats().runs_mark_b, 0u);
  EXPECT_EQ(Stats().tally_c_total, 1u);
  EXPECT_EQ(Stats().tally_c_stage_ends, 5u);
  EXPECT_EQ(Stats().tally_c_stage_ends_min, 5u);
  EXPECT_FLOAT_EQ(Stats().tally_c_stage_ends_average, 5.0f);

  // Folding again would raise the average to 100 / 4 = 25.
  Run().tally_a = 100;
  FoldRunStats();
  EXPECT_FLOAT_EQ(Stats().tally_a_average, 2.5f) << "the second fold of a run changes nothing";
  EXPECT_EQ(Stats().runs_mark_a, 1u);
  EXPECT_EQ(Stats().tally_c_total, 1u);
}

TEST_F(PlayRunTest, StageEndMinimumFollowsRunsWithTallyC) {
  struct RunCase {
    uint32_t tally_c;
    uint32_t stage_ends;
    uint32_t min_after;
  };
  // The run that brings the total to 1 sets the minimum even above what was
  // stored; runs without tally C are not counted.
  const RunCase runs[] = {{1, 7, 7}, {0, 1, 7}, {2, 9, 7}, {1, 3, 3}};
  // The planted 2 is below the first run's 7, so a plain minimum would have kept it.
  Stats().tally_c_stage_ends_min = 2;
  for (const RunCase& r : runs) {
    // The reset clears the folded mark left by the previous row; without it the next fold would
    // change nothing.
    ResetRunStats();
    gRunStats->tally_c = r.tally_c;
    gRunStats->stage_ends = r.stage_ends;
    FoldRunStats();
    EXPECT_EQ(Stats().tally_c_stage_ends_min, r.min_after) << "tally C " << r.tally_c << ", ends " << r.stage_ends;
  }
  EXPECT_EQ(Stats().tally_c_total, 4u);
  // 7 + 9 + 3: the single stage end of the run without tally C is left out.
  EXPECT_EQ(Stats().tally_c_stage_ends, 19u);
}

TEST_F(PlayRunTest, FoldWithoutGamesKeepsTheAverages) {
  Stats().tally_a_average = 1.25f;
  Stats().run_bucket_averages[2] = 3.0f;
  // This share divides by first_games, which is 0 here as well.
  Stats().flagged_share = 0.75f;
  Run().tally_a = 8;
  Run().buckets[2] = 1;
  Run().mark_b = 1;

  FoldRunStats();
  EXPECT_EQ(Stats().tally_a_average, 1.25f) << "no Inf or NaN from N = 0";
  EXPECT_EQ(Stats().tally_b_average, 0.0f);
  EXPECT_EQ(Stats().run_bucket_averages[2], 3.0f);
  EXPECT_EQ(Stats().flagged_share, 0.75f);
  EXPECT_EQ(Stats().runs_mark_b, 1u) << "the rest of the fold still runs";
  EXPECT_EQ(Run().folded, 1);
}

TEST_F(PlayRunTest, RunsCarryTheirTotalsIntoTheNext) {
  for (int game = 0; game < 2; ++game) {
    RecordGameResult(10, 0);
    IncrementRunTallyA();
    IncrementRunTallyA();
  }
  FinishPlayRun();
  EXPECT_FLOAT_EQ(Stats().tally_a_average, 2.0f);

  // The rebuilt 4 plus two more events over three games gives 6 / 3 = 2. A run starting from zero
  // would end at 2 / 3.
  ResetRunStats();
  EXPECT_EQ(Run().tally_a, 4u) << "2 games x 2.0 + the bias, truncated";
  RecordGameResult(10, 0);
  IncrementRunTallyA();
  IncrementRunTallyA();
  FinishPlayRun();
  EXPECT_FLOAT_EQ(Stats().tally_a_average, 2.0f) << "6 events over 3 games";
}

TEST_F(PlayRunTest, RunBucketsByValue) {
  struct Case {
    int32_t value;
    uint32_t bucket;
  };
  // The lower edges 10, 20, 40 and 70 belong to the higher bucket. The comparison must be signed,
  // since -5 read as unsigned would land in bucket 4.
  const Case cases[] = {{-5, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {39, 2}, {40, 3}, {69, 3}, {70, 4}, {1000, 4}};
  for (const Case& c : cases) {
    ResetRunStats();
    IncrementRunBucket(c.value);
    for (uint32_t b = 0; b < kRunBucketCount; ++b) {
      EXPECT_EQ(Run().buckets[b], b == c.bucket ? 1u : 0u) << "value " << c.value << ", bucket " << b;
    }
  }
}

TEST_F(PlayRunTest, RunCountersSaturate) {
  Run().tally_a = 0xFFFFFFFFu;
  // One below the limit: the first call reaches it and the second must stay there, while
  // tally_b_since_value counts both.
  Run().tally_b = 0xFFFFFFFEu;
  Run().tally_c = 0xFFFFFFFFu;
  Run().buckets[4] = 0xFFFFFFFFu;
  IncrementRunTallyA();
  IncrementRunTallyB();
  IncrementRunTallyB();
  IncrementRunTallyC();
  IncrementRunBucket(80);
  EXPECT_EQ(Run().tally_a, 0xFFFFFFFFu);
  EXPECT_EQ(Run().tally_b, 0xFFFFFFFFu);
  EXPECT_EQ(Run().tally_b_since_value, 2u);
  EXPECT_EQ(Run().tally_c, 0xFFFFFFFFu);
  EXPECT_EQ(Run().buckets[4], 0xFFFFFFFFu);
}

}  // namespace
}  // namespace korvend::settings
