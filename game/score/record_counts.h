#pragma once
// The counting operations of the score records: each adds one to counters
// of the player's record (after the lookups of player_scores.h) and caps the
// sums; the pair counters have no cap and wrap.

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kTallyCap = 9999;
inline constexpr uint32_t kStatCap = 9999999;

// Run and total tally (cap 9,999 each), then the front end's lifetime tally.
void CountRecordTally(int32_t player);
// Run and total count A (CountTargetPlaced); no cap.
void CountRecordPairA(int32_t player);
// Run and total count B (CountRecordPairB); no cap.
void AddScoreBoardFrame(int32_t player);
// S1: a shot fired at no target (CountRecordStat1).
void CountUntargetedShot(int32_t player);
// S2 (cap 9,999), then the front end's lifetime count; S3 and S4 (cap 9,999).
void CountRecordStat2(int32_t player);
void CountRecordStat3(int32_t player);
void CountRecordStat4(int32_t player);
// S5, S6 (cap 9,999,999).
void CountRecordStat5(int32_t player);
void CountRecordStat6(int32_t player);
// S7: the player was destroyed (CountRecordStat7).
void CountPlayerDefeat(int32_t player);
// S8: a player joined (CountPlayerJoin); S9 a continue.
void CountRecordStat8(int32_t player);
void CountRecordStat9(int32_t player);
// S10: a won event (CountRecordStat10).
void IncrementScoreBoardWins(int32_t player);

}  // namespace korvend::score
