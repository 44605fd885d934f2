#pragma once
// What the stage events' completion check and commit ask of the score board.
//
// Built only as far as those callers need: task 42 has no entries yet, so
// each query answers a value a test may set (the leader -1, every other
// value 0) and each request is counted.

#include <cstdint>

namespace korvend::score {

// Entry -1 is the current score-board entry throughout.
int32_t FindScoreBoardLeader();
int32_t GetScoreBoardScoreTens(int32_t entry);
int32_t GetScoreBoardStatA(int32_t entry);
int32_t GetScoreBoardValueE(int32_t entry);
void MarkScoreBoardEntryDone(int32_t entry);
void IncrementScoreBoardWins(int32_t entry);
void ResetScoreBoardTimer();
void ResetScoreBoardEventFields(int32_t entry);

struct ScoreBoardEventAnswers {
  int32_t leader = -1;
  int32_t score_tens = 0;
  int32_t stat_a = 0;
  int32_t value_e = 0;
};
struct ScoreBoardEventCalls {
  uint32_t entries_done = 0;
  uint32_t wins = 0;
  uint32_t timer_resets = 0;
  uint32_t event_field_resets = 0;
};
ScoreBoardEventAnswers& ScoreBoardEventAnswersForTest();
const ScoreBoardEventCalls& GetScoreBoardEventCalls();
// Both back to their defaults.
void ClearScoreBoardEvents();

}  // namespace korvend::score
