/*
 * Answers score board queries from one settable struct and tallies requests in another. The entry
 * number is ignored, so all entries share the same answers and tallies.
 */
#include "game/score/score_board_events.h"

namespace korvend::score {
namespace {
ScoreBoardEventAnswers gAnswers;
ScoreBoardEventCalls gCalls;
}  // namespace

int32_t FindScoreBoardLeader() { return gAnswers.leader; }
int32_t GetScoreBoardScoreTens(int32_t /*entry*/) { return gAnswers.score_tens; }
int32_t GetScoreBoardStatA(int32_t /*entry*/) { return gAnswers.stat_a; }
int32_t GetScoreBoardValueE(int32_t /*entry*/) { return gAnswers.value_e; }
void MarkScoreBoardEntryDone(int32_t /*entry*/) { ++gCalls.entries_done; }
void IncrementScoreBoardWins(int32_t /*entry*/) { ++gCalls.wins; }
void ResetScoreBoardTimer() { ++gCalls.timer_resets; }
void ResetScoreBoardEventFields(int32_t /*entry*/) { ++gCalls.event_field_resets; }

// Hands out the live struct, so a change through the reference shows in the next query.
ScoreBoardEventAnswers& ScoreBoardEventAnswersForTest() { return gAnswers; }
const ScoreBoardEventCalls& GetScoreBoardEventCalls() { return gCalls; }
void ClearScoreBoardEvents() {
  // Assigning {} applies the member defaults, so the leader returns to -1, not 0.
  gAnswers = {};
  gCalls = {};
}

}  // namespace korvend::score
