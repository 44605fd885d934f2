/*
 * Plants values in the play statistics and the run record, feeds single events through
 * RecordGameResult, AccumulatePlayTime or CountPlayerUse, and reads the counters back. Stats() and
 * Run() return references to global records, so a case can set a counter near its limit and watch
 * the next call saturate. Run() starts afresh at ResetRunStats while Stats() keeps counting, which
 * is how a run's first game is told from a later one. The last cases follow the data on into block
 * A, where finalising leaves an image that verifies.
 */
#include "game/core/save_image_check.h"
#include "game/render/frame_record_access.h"
#include "game/settings/settings_records.h"
#include "tests/game/settings/play_stats_fixture.h"

#include <cstdint>

namespace korvend::settings {
namespace {

using GameResultTest = PlayStatsTest;

TEST_F(GameResultTest, ResultGoesToTheBucketOfTheFirstThresholdAboveIt) {
  // Thresholds are 60, 120, 180, ... 1800 at a step factor of 2.
  struct Case {
    uint32_t value;
    uint32_t bucket;
  };
  // A value equal to a threshold belongs to the next bucket: 59 stays in 0, 60 goes to 1. 1800
  // equals the last threshold, so it shares bucket 30 with everything above it.
  const Case cases[] = {{0, 0}, {45, 0}, {59, 0}, {60, 1}, {120, 2}, {1799, 29}, {1800, 30}, {0xFFFFFFFFu, 30}};
  for (const Case& c : cases) {
    uint32_t before = Stats().result_histogram[c.bucket];
    RecordGameResult(c.value, 0);
    EXPECT_EQ(Stats().result_histogram[c.bucket], before + 1) << "value " << c.value;
  }
  // The loop above looks at one bucket per value; the sum would also show a game counted a second
  // time elsewhere.
  uint32_t total = 0;
  for (uint32_t i = 0; i < kResultBucketCount; ++i) total += Stats().result_histogram[i];
  EXPECT_EQ(total, std::size(cases)) << "each game lands in exactly one bucket";
}

TEST_F(GameResultTest, CountsGamesTotalsAndExtremes) {
  Stats().result_min = 5;  // left over: the first game replaces it whatever it was
  RecordGameResult(300, 1);
  EXPECT_EQ(Stats().result_min, 300u);
  EXPECT_EQ(Stats().result_max, 300u);

  RecordGameResult(100, 0);
  RecordGameResult(200, 1);
  EXPECT_EQ(Stats().games, 3u);
  EXPECT_EQ(Stats().first_games, 1u) << "only the run's first game";
  EXPECT_EQ(Run().games, 3u);
  EXPECT_EQ(Stats().flagged_games, 2u);
  EXPECT_EQ(Stats().result_total, 600u);
  EXPECT_FLOAT_EQ(Stats().result_average, 200.0f);
  EXPECT_EQ(Stats().result_min, 100u);
  EXPECT_EQ(Stats().result_max, 300u);

  ResetRunStats();
  RecordGameResult(50, 0);
  EXPECT_EQ(Stats().first_games, 2u) << "a new run's first game";
}

TEST_F(GameResultTest, SaturatedTotalCarriesTheAverageOn) {
  Stats().games = 3;
  // Only 15 more fit below the 32-bit maximum, so adding 100 must stop there; a wrapped sum would
  // be 84.
  Stats().result_total = 0xFFFFFFF0u;
  Stats().result_average = 10.0f;
  RecordGameResult(100, 0);
  EXPECT_EQ(Stats().result_total, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(Stats().result_average, 32.5f) << "(10 x 3 + 100) / 4, not total / N";

  Stats().games = 0xFFFFFFFFu;
  Stats().first_games = 0xFFFFFFFFu;
  RecordGameResult(7, 1);
  EXPECT_EQ(Stats().games, 0xFFFFFFFFu);
  EXPECT_EQ(Stats().first_games, 0xFFFFFFFFu);
  EXPECT_EQ(Stats().result_histogram[0], 1u);
}

TEST_F(GameResultTest, NothingIsRecordedWhileHeldOrWhileGameFlag12IsSet) {
  struct Case {
    int32_t hold_word;
    uint32_t game_flags;
  };
  // Each row sets one blocking condition and leaves the other clear, so either must be enough
  // alone.
  const Case cases[] = {{-1, 0}, {0, flow::kGameFlagResetUnderway}};
  for (const Case& c : cases) {
    ResetRunStats();
    flow::CurrentFrameRecord().hold_word = c.hold_word;
    flow::gGameState->flags = c.game_flags;
    RecordGameResult(100, 1);
    EXPECT_EQ(Stats().games, 0u) << "hold word " << c.hold_word << ", flags " << c.game_flags;
    EXPECT_EQ(Stats().result_total, 0u);
    EXPECT_EQ(Run().games, 0u);

    // A fold would give 4 / 2 = 2, so an average of 0 shows that it was skipped.
    Run().tally_a = 4;
    Stats().games = 2;
    FinishPlayRun();
    EXPECT_EQ(Run().folded, 0) << "the run is not folded";
    EXPECT_EQ(Stats().tally_a_average, 0.0f);
    EXPECT_EQ(*gSaveImageDirty, 0) << "but the image is still finalised";
    // The next row expects zero games, and ResetRunStats leaves this count alone.
    Stats().games = 0;
  }
}

TEST_F(GameResultTest, PlayTimeAddsOnlyForwardSteps) {
  flow::CurrentFrameRecord().elapsed_time = 5'000'000;
  uint32_t first = render::GetScaledRunTime();
  ASSERT_GT(first, 0u);
  AccumulatePlayTime();
  EXPECT_EQ(Stats().play_time, first) << "the first call adds the whole clock";
  EXPECT_EQ(*gSaveImageDirty, 1);

  flow::CurrentFrameRecord().elapsed_time = 8'000'000;
  uint32_t second = render::GetScaledRunTime();
  AccumulatePlayTime();
  EXPECT_EQ(Stats().play_time, second);

  // The lower clock would give a huge unsigned difference if it were simply subtracted.
  flow::CurrentFrameRecord().elapsed_time = 1'000'000;
  AccumulatePlayTime();
  EXPECT_EQ(Stats().play_time, second) << "a clock that went back adds nothing";
  EXPECT_EQ(*gPlayTimeLastSeen, render::GetScaledRunTime()) << "and becomes the new last value";

  Stats().play_time = 0xFFFFFF00u;
  flow::CurrentFrameRecord().elapsed_time = 9'000'000;
  AccumulatePlayTime();
  EXPECT_EQ(Stats().play_time, 0xFFFFFFFFu);
}

TEST_F(GameResultTest, EndOfGameAndRunLeaveAVerifyingImageInBlockA) {
  RecordGameResult(90, 1);
  EXPECT_EQ(*gSaveImageDirty, 0) << "finalised";
  EXPECT_TRUE(core::VerifySaveImage(GuestPtrTo(&gSettingsBlockA->save_image)));
  IncrementRunTallyA();
  FinishPlayRun();
  EXPECT_EQ(Run().folded, 1);
  EXPECT_TRUE(core::VerifySaveImage(GuestPtrTo(&gSettingsBlockA->save_image)));
  EXPECT_EQ(std::memcmp(&gSettingsBlockA->save_image, gSaveWorkImage.get(), sizeof(core::SaveImage)), 0);
}

TEST_F(GameResultTest, ASpecialModeCountsInAllAndInTheRunsStageSaturatingAndFinalises) {
  CountPlayerUse();
  EXPECT_EQ(Stats().special_uses, 1u) << "no stage yet: only the total";
  SetCurrentStage(2);
  // The total sits at its limit while the stage's count has room, so the two must saturate
  // independently.
  Stats().special_uses = 0xFFFFFFFFu;
  Stats().stages[2].special_uses = 5u;
  *gSaveImageDirty = 1;
  CountPlayerUse();
  EXPECT_EQ(Stats().special_uses, 0xFFFFFFFFu);
  EXPECT_EQ(Stats().stages[2].special_uses, 6u);
  EXPECT_EQ(*gSaveImageDirty, 0) << "finalised";
  EXPECT_TRUE(core::VerifySaveImage(GuestPtrTo(&gSettingsBlockA->save_image)));
}

}  // namespace
}  // namespace korvend::settings
