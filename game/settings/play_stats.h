#pragma once
// Play statistics: a play run counts events in RunStats; its end folds them
// into the averages of PlayStats in the save image's work copy, and the next
// run rebuilds its running totals from those averages. Statistics are only
// recorded while the frame record's hold word and game flag 12 are both 0.

#include "game/settings/play_stats_records.h"

#include <cstdint>

namespace korvend::settings {

// Block 1 of the save image's work copy.
PlayStats& WorkPlayStats();

// Start of a play run (game-sequence initialisation).
void ResetRunStats();
// End of a play run: folds the run, adds the play time, finalises the image.
void FinishPlayRun();
// End of a game: counts the result value, adds the play time, finalises.
void RecordGameResult(uint32_t value, uint8_t flag);
// Adds the run time since the previous call to the play time and marks the
// image dirty.
void AccumulatePlayTime();
// The run's totals into averages, once per run.
void FoldRunStats();

// One more roll of the player, straight into the work copy.
void CountPlayerRollStat();
// One more special mode of the player, in all and in the run's current
// stage (when the run has one); then the image is finalised.
void CountPlayerUse();
void IncrementRunTallyA();
void IncrementRunTallyB();
void IncrementRunTallyC();
// One more event in the bucket that `value` falls in, then the same value to
// the front end's option counter.
void IncrementRunBucket(int32_t value);
void SetRunMarkA();
void SetRunMarkB();

// Stage indices outside 0..20 are ignored.
void SetCurrentStage(int32_t stage);
void CountStageEntryOnce(int32_t stage);
void IncrementStageTally(int32_t stage);
void RecordStageEnd(int32_t stage);
// Folds `value` into the stage's average and into one cell of it; the
// run sums the extra values. A stage outside 0..20, a class selector outside
// 0..7 or a row outside 0..2 is logged and ignored.
void RecordStageValue(uint32_t value, uint32_t extra, int32_t stage, int32_t class_selector, int32_t row);

}  // namespace korvend::settings
