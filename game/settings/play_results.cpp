/*
 * Writes the outcome of games and runs into the play statistics of the save image's work copy and
 * adds the time played. A recorded game and a finished run both end by adding the play time and
 * then finalising, in that order, so that the sealed image already holds the new time.
 */
#include "game/settings/play_stats.h"

#include "game/flow/game_state.h"
#include "game/render/frame_record_access.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/settings/saturating_count.h"
#include "game/tasks/frame_timer.h"

namespace korvend::settings {
namespace {

constexpr uint32_t kHistogramStepSeconds = 30;

// Bucket k - 1 for the first k in 1..30 whose threshold (30 x k seconds in
// frames) lies above the value; bucket 30 above them all.
uint32_t ResultBucket(uint32_t value) {
  // A value equal to a threshold belongs to the next bucket: exactly 30 seconds' worth of frames
  // gives bucket 1, and the 900-second threshold and above give bucket 30.
  for (uint32_t k = 1; k < kResultBucketCount; ++k) {
    int32_t threshold = tasks::ScaleByFrameFactorToInt(static_cast<float>(kHistogramStepSeconds * k));
    if (value < static_cast<uint32_t>(threshold)) return k - 1;
  }
  return kResultBucketCount - 1;
}

bool StatisticsRecorded() { return render::GetFrameRecordHoldWord() == 0 && flow::IsGameResetUnderway() == 0; }

}  // namespace

PlayStats& WorkPlayStats() { return *GuestRecord<PlayStats>(GuestPtrTo(gSaveWorkImage->block1).address()); }

void CountPlayerRollStat() { SaturatingIncrement(WorkPlayStats().rolls); }

void CountPlayerUse() {
  PlayStats& stats = WorkPlayStats();
  SaturatingIncrement(stats.special_uses);
  const int32_t stage = gRunStats->current_stage;
  // kNoStage is -1 and fails this test, so a use outside a stage counts only in the overall total.
  if (stage >= 0 && stage < kStageCount) SaturatingIncrement(stats.stages[stage].special_uses);
  FinalizeSaveImage();
}

void RecordGameResult(uint32_t value, uint8_t flag) {
  // Leaving here skips the play time too; its last-seen mark stays put, so the next accumulation
  // still covers this stretch.
  if (!StatisticsRecorded()) return;
  PlayStats& stats = WorkPlayStats();
  RunStats& run = *gRunStats;
  SaturatingIncrement(stats.games);
  uint32_t games = stats.games;
  if (run.games == 0u) SaturatingIncrement(stats.first_games);
  SaturatingIncrement(run.games);
  if (flag != 0) SaturatingIncrement(stats.flagged_games);

  SaturatingAdd(stats.result_total, value);
  // A saturated total no longer gives the average; carry it on instead.
  if (stats.result_total == kCounterLimit) {
    // With an average of 100 over 3 games, a value of 200 gives (100 x 3 + 200) / 4 = 125.
    stats.result_average = RunningAverage(stats.result_average, games - 1, value, games);
  } else {
    stats.result_average = static_cast<float>(uint32_t{stats.result_total}) / static_cast<float>(games);
  }
  // The first game sets the minimum outright, because no value could get below the zero of a fresh
  // block.
  if (games == 1u || value < stats.result_min) stats.result_min = value;
  if (stats.result_max < value) stats.result_max = value;
  ++stats.result_histogram[ResultBucket(value)];

  AccumulatePlayTime();
  FinalizeSaveImage();
}

void FinishPlayRun() {
  if (StatisticsRecorded()) FoldRunStats();
  AccumulatePlayTime();
  FinalizeSaveImage();
}

void AccumulatePlayTime() {
  // A clock that has gone back adds nothing instead of a huge wrapped difference, and its reading
  // still starts the next interval.
  uint32_t now = render::GetScaledRunTime();
  uint32_t last = *gPlayTimeLastSeen;
  SaturatingAdd(WorkPlayStats().play_time, now > last ? now - last : 0u);
  *gPlayTimeLastSeen = now;
  *gSaveImageDirty = 1;
}

}  // namespace korvend::settings
