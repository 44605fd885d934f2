/*
 * Keeps the counters of the current play run and converts between them and the stored per-game
 * averages. A run starts with totals rebuilt as games times average, events add to them, and the
 * fold divides by the game count reached by then, so the averages span all runs without their
 * totals being saved. ResetRunStats therefore has to come before the run's first event and
 * FoldRunStats after its last. The folded flag keeps a second fold from adding the run's marks and
 * tally C again.
 */
#include "game/settings/play_stats.h"

#include "game/core/float_truncation.h"
#include "game/math/image_constants_math.h"
#include "game/settings/saturating_count.h"
#include "game/ui/unlock_items.h"

#include <array>
#include <cmath>
#include <cstring>

namespace korvend::settings {

GuestGlobal<RunStats> gRunStats{"RunStats", PinnedAt{0x825A9B54}};

namespace {

// Each per-game average of PlayStats with the run total it is made from.
struct AveragePair {
  be_f32 PlayStats::*average;
  be_u32 RunStats::*total;
};

constexpr std::array<AveragePair, 2> kTallyAverages{{
    {&PlayStats::tally_a_average, &RunStats::tally_a},
    {&PlayStats::tally_b_average, &RunStats::tally_b},
}};

// N x average + bias, truncated to 64 bits as the console converts; its low
// 32 bits.
uint32_t RebuildTotal(float games, float average) {
  const ImageConstant<be_f32>& RebuildBias = math::kCentringFactor;
  return static_cast<uint32_t>(core::TruncateSaturating<int64_t>(std::fma(games, average, float{*RebuildBias})));
}

}  // namespace

void ResetRunStats() {
  RunStats& run = *gRunStats;
  // The clear must come before the totals are rebuilt, or it would wipe them. It also zeroes the
  // folded flag, which opens FoldRunStats for the new run.
  std::memset(static_cast<void*>(&run), 0, sizeof(run));
  const PlayStats& stats = WorkPlayStats();
  float games = static_cast<float>(uint32_t{stats.games});
  // Leaving the bias aside, 4 stored games with an average of 2.5 give a total of 10; two events
  // in a fifth game then fold to 12 / 5 = 2.4.
  for (const AveragePair& pair : kTallyAverages) run.*pair.total = RebuildTotal(games, stats.*pair.average);
  for (uint32_t i = 0; i < kRunBucketCount; ++i) {
    run.buckets[i] = RebuildTotal(games, stats.run_bucket_averages[i]);
  }
  // The clear left 0 here, which is a valid stage, so "no stage" has to be written explicitly.
  run.current_stage = kNoStage;
  run.first_try = 1;
}

void FoldRunStats() {
  RunStats& run = *gRunStats;
  if (run.folded != 0) return;
  PlayStats& stats = WorkPlayStats();
  // No game recorded: a division would store Inf or NaN, so the averages of
  // the past games stay.
  if (stats.games != 0u) {
    float games = static_cast<float>(uint32_t{stats.games});
    for (const AveragePair& pair : kTallyAverages) {
      stats.*pair.average = static_cast<float>(uint32_t{run.*pair.total}) / games;
    }
    for (uint32_t i = 0; i < kRunBucketCount; ++i) {
      stats.run_bucket_averages[i] = static_cast<float>(uint32_t{run.buckets[i]}) / games;
    }
  }
  if (stats.first_games != 0u) {
    stats.flagged_share =
        static_cast<float>(uint32_t{stats.flagged_games}) / static_cast<float>(uint32_t{stats.first_games});
  }
  if (run.mark_a != 0) SaturatingIncrement(stats.runs_mark_a);
  if (run.mark_b != 0) SaturatingIncrement(stats.runs_mark_b);
  if (run.tally_c != 0u) {
    SaturatingAdd(stats.tally_c_total, run.tally_c);
    SaturatingAdd(stats.tally_c_stage_ends, run.stage_ends);
    if (stats.tally_c_total == 1u || run.stage_ends < stats.tally_c_stage_ends_min) {
      stats.tally_c_stage_ends_min = uint32_t{run.stage_ends};
    }
    stats.tally_c_stage_ends_average = static_cast<float>(uint32_t{stats.tally_c_stage_ends}) /
                                       static_cast<float>(uint32_t{stats.tally_c_total});
  }
  run.folded = 1;
}

void IncrementRunTallyA() { SaturatingIncrement(gRunStats->tally_a); }

void IncrementRunTallyB() {
  SaturatingIncrement(gRunStats->tally_b);
  SaturatingIncrement(gRunStats->tally_b_since_value);
  ui::UpdateOptionCounter52();
}

void IncrementRunTallyC() { SaturatingIncrement(gRunStats->tally_c); }

void IncrementRunBucket(int32_t value) {
  uint32_t bucket = 4;
  uint32_t unsigned_value = static_cast<uint32_t>(value);
  // The signed test comes first so that negative values land in bucket 0; as unsigned numbers they
  // would reach bucket 4. So -1 gives bucket 0, 10 gives 1, 39 gives 2 and 70 gives 4.
  if (value <= 9) {
    bucket = 0;
  } else if (unsigned_value < 20) {
    bucket = 1;
  } else if (unsigned_value < 40) {
    bucket = 2;
  } else if (unsigned_value < 70) {
    bucket = 3;
  }
  SaturatingIncrement(gRunStats->buckets[bucket]);
  ui::AddOptionCounter64(static_cast<uint32_t>(value));
}

// A mark is set, not counted, so repeated calls still add at most one to runs_mark_a when the run
// is folded.
void SetRunMarkA() { gRunStats->mark_a = 1; }

void SetRunMarkB() { gRunStats->mark_b = 1; }

}  // namespace korvend::settings
