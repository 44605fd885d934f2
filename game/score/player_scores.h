#pragma once
// The score operations on a player's score record. Each finds the player's
// score-board entry and changes nothing without one, or when `player` names
// the player who is not current (-1 is the current player).

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kScoreCap = 9999999;
inline constexpr uint32_t kChainLimit = 999;

// Adds to the total score and, unless frozen, the run score, each capped at
// kScoreCap (summed in 64 bits, so no amount wraps below the cap), then
// awards the front end's score milestones of the new total.
void AddPlayerScore(int32_t player, uint32_t amount);
// Pays the score of node kind `kind` (the kind table's entry 36 above 35);
// a negative kind pays nothing.
void AddScoreForKind(int32_t player, int32_t kind);
// Pays factor x (the current player's speed value + bias) above the
// threshold, in tens plus one.
void AddScaledScore(int32_t player);
// One chain hit (AddChainHit): restarts the chain timer, pays the milestone
// bonus of the new count (0 between milestones) and, with `feed_gauge` from
// the second hit on, feeds the player's gauge.
void UpdateScoreBoardEntry(int32_t player, int32_t feed_gauge);
// Ends the current player's chain at the next update (EndCurrentChain).
void ResetScoreBoardTimer();
// Stops the run score growing until the next run (FreezeRunScore).
void MarkScoreBoardEntryDone(int32_t player);
// Starts a new run (ResetRunRecord): clears the run's score, tally and
// counts and the freeze, and takes the game level as the run's peak.
void ResetScoreBoardEventFields(int32_t player);
// Stores the record's extra value; answers 1 (callers ignore it).
uint32_t SetRecordExtraValue(int32_t player, int32_t value);
// Stores the activity time's grade in the record.
void StoreScoreBoardTimeGrade(int32_t player, int32_t grade);
// The player (0 or 1) with the larger run score in a two-player game (the
// lower number on a tie, the current one when both are 0); otherwise the
// current player (GetLeadingPlayer).
int32_t FindScoreBoardLeader();

}  // namespace korvend::score
