#pragma once
// The result boards' grades: a column's tally or time against a row of six
// limits chosen by the board's key and mode, 0 (best) to 5 (no grade).

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kNoGrade = 5;

// Result word 4 (tally A) and word 5 (tally B): the first limit the value
// reaches (unsigned).
int32_t GradeActivityTallyA(uint32_t body, uint32_t value);
int32_t GradeActivityTallyB(uint32_t body, uint32_t value);
// Result word 6, a time in frames: the first scaled limit above it; a grade
// from a row is handed to the score board under the body's player.
int32_t GradeActivityTime(uint32_t body, int32_t frames);
// The same grade without the hand-over, for a column that is not the
// body's player's own.
int32_t GradeActivityTimeUnstored(uint32_t body, int32_t frames);

}  // namespace korvend::figures
