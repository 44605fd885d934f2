/*
 * Grades a tally or a time by picking a row of limits from the body's key and mode and returning
 * the index of the first limit met. The two tally functions differ only in their table, the two
 * time functions only in whether the grade goes to the score board.
 */
#include "game/figures/activities/activity_result_grading.h"

#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/score/player_scores.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/frame_timer.h"

namespace korvend::figures {
namespace {

// Marks a missing column, group or row, and a time without a row; it cannot clash with the grades
// 0 to 5.
constexpr int32_t kNoRow = -1;
constexpr int32_t kScoreRankKey = 5;

// Mode 0 reads column 0, modes 1 and 2 column 1; any other mode no row.
int32_t ColumnOfMode(uint32_t mode) {
  if (mode == 0u) return 0;
  // The mode is unsigned here, so a negative mode word turns into a large value and selects no
  // row.
  return mode <= 2u ? 1 : kNoRow;
}

// Keys 1 and 2 are groups 0 and 1, key 5 group `key5_group`.
int32_t GroupOfKey(int32_t key, int32_t key5_group) {
  if (key == 1 || key == 2) return key - 1;
  return key == kScoreRankKey ? key5_group : kNoRow;
}

int32_t RowOf(const ActivityBody& b, int32_t key5_group) {
  const int32_t column = ColumnOfMode(static_cast<uint32_t>(b.mode.get()));
  const int32_t group = GroupOfKey(b.key, key5_group);
  if (column == kNoRow || group == kNoRow) return kNoRow;
  // Each group owns two neighbouring rows: key 2 in mode 1 gives 2 * 1 + 1 = 3.
  return 2 * group + column;
}

int32_t GradeTally(uint32_t body, uint32_t value, const std::array<TallyLimitRow, 6>& limits) {
  // Key 5 is fixed to group 2, so the row is at most 5 and fits the six rows.
  const int32_t row = RowOf(*GuestRecord<ActivityBody>(body), 2);
  if (row == kNoRow) return kNoGrade;
  const TallyLimitRow& limit = limits[static_cast<size_t>(row)];
  for (int32_t i = 0; i < kNoGrade; ++i) {
    // A value equal to the limit earns the grade.
    if (value >= limit[static_cast<size_t>(i)].get()) return i;
  }
  return kNoGrade;
}

// The grade, or kNoRow when the key or mode selects no row.
int32_t GradeTime(uint32_t body, int32_t frames) {
  const ActivityBody& b = *GuestRecord<ActivityBody>(body);
  // A nonzero word B moves key 5 from rows 4 and 5 to rows 6 and 7.
  const int32_t key5_group = b.key == kScoreRankKey && stage_events::GetStageEventWordB() != 0 ? 3 : 2;
  const int32_t row = RowOf(b, key5_group);
  if (row == kNoRow) return kNoRow;
  const TimeLimitRow& limit = (*kActivityTimeLimits)[static_cast<size_t>(row)];
  for (int32_t i = 0; i < kNoGrade; ++i) {
    // The comparison is strict, so a time equal to the scaled limit misses this grade.
    if (tasks::ScaleByFrameFactorToInt(static_cast<float>(limit[static_cast<size_t>(i)].get())) > frames) return i;
  }
  return kNoGrade;
}

}  // namespace

int32_t GradeActivityTallyA(uint32_t body, uint32_t value) { return GradeTally(body, value, *kActivityTallyAThresholds); }

int32_t GradeActivityTallyB(uint32_t body, uint32_t value) { return GradeTally(body, value, *kActivityTallyBThresholds); }

int32_t GradeActivityTime(uint32_t body, int32_t frames) {
  const int32_t grade = GradeTime(body, frames);
  // Without a row nothing is stored, while a time that misses every limit of a real row is stored
  // as kNoGrade.
  if (grade == kNoRow) return kNoGrade;
  score::StoreScoreBoardTimeGrade(GuestRecord<ActivityBody>(body)->player, grade);
  return grade;
}

int32_t GradeActivityTimeUnstored(uint32_t body, int32_t frames) {
  const int32_t grade = GradeTime(body, frames);
  return grade == kNoRow ? kNoGrade : grade;
}

}  // namespace korvend::figures
