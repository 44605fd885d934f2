// The statistics' per-row counts of how a player's game went: the low
// meter once behind the run's gate until the stage ends, the continues in
// the row and in all, the expiries; rows outside 0..20 count nothing and
// the counters stop at their limit.

#include "game/settings/stage_low_meter.h"
#include "tests/game/settings/play_stats_fixture.h"

namespace korvend::settings {
namespace {

using StageOutcomeCountsTest = PlayStatsTest;

TEST_F(StageOutcomeCountsTest, TheLowMeterCountsOncePerStageBehindTheGate) {
  CountStatsStageLowMeter(4);
  CountStatsStageLowMeter(4);
  CountStatsStageLowMeter(5);
  EXPECT_EQ(Stats().stage_low_meters[4], 1u);
  EXPECT_EQ(Stats().stage_low_meters[5], 0u) << "the gate is closed for the stage";
  RecordStageEnd(4);
  CountStatsStageLowMeter(5);
  EXPECT_EQ(Stats().stage_low_meters[5], 1u) << "the stage's end opened it";
  RecordStageEnd(5);
  CountStatsStageLowMeter(kStageCount);
  EXPECT_EQ(Run().low_meter_counted, 1) << "a row outside closes the gate too";
  for (uint32_t count : Stats().stage_low_meters) EXPECT_LE(count, 1u);
}

TEST_F(StageOutcomeCountsTest, ContinuesAndExpiriesCountByRowAndSaturate) {
  CountStatsStageContinue(2);
  CountStatsStageContinue(2);
  CountStatsStageContinue(-1);
  CountStatsStageExpiry(2);
  CountStatsStageExpiry(21);
  EXPECT_EQ(Stats().stage_continues[2], 2u);
  EXPECT_EQ(Stats().continues, 2u) << "a row outside counts nowhere";
  EXPECT_EQ(Stats().stage_expiries[2], 1u);
  Stats().stage_expiries[3] = 0xFFFFFFFFu;
  Stats().continues = 0xFFFFFFFFu;
  CountStatsStageExpiry(3);
  CountStatsStageContinue(3);
  EXPECT_EQ(Stats().stage_expiries[3], 0xFFFFFFFFu);
  EXPECT_EQ(Stats().continues, 0xFFFFFFFFu);
  EXPECT_EQ(Stats().stage_continues[3], 1u);
}

}  // namespace
}  // namespace korvend::settings
