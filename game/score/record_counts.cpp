/*
 * Adds one to counters in a player's score record. Each function asks ChangeableRecord for the
 * record and changes nothing when it answers null. Two of them also pass the event on to the front
 * end, after the record was found.
 */
#include "game/score/record_counts.h"

#include "game/score/score_board_task.h"
#include "game/ui/unlock_items.h"

#include <algorithm>

namespace korvend::score {
namespace {

// The sum is formed in 64 bits, so a counter at 0xFFFFFFFF cannot wrap to 0 before the cap
// applies. With cap 9,999, 9,998 becomes 9,999 and stays there.
void CountCapped(be_u32& counter, uint32_t cap) {
  counter = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{counter} + 1u, cap));
}

// `s` counts from 1 and the array from 0: statistic 7 lands in stats[6].
void CountStat(int32_t player, int s, uint32_t cap) {
  if (ScoreRecord* r = ChangeableRecord(player)) CountCapped(r->stats[s - 1], cap);
}

void CountPair(be_u32 (&pair)[2]) {
  pair[0] = pair[0] + 1u;
  pair[1] = pair[1] + 1u;
}

}  // namespace

void CountRecordTally(int32_t player) {
  ScoreRecord* r = ChangeableRecord(player);
  if (r == nullptr) return;
  CountCapped(r->run_tally, kTallyCap);
  CountCapped(r->total_tally, kTallyCap);
  ui::CountItemsD();
}

void CountRecordPairA(int32_t player) {
  if (ScoreRecord* r = ChangeableRecord(player)) CountPair(r->pair_a);
}

void AddScoreBoardFrame(int32_t player) {
  if (ScoreRecord* r = ChangeableRecord(player)) CountPair(r->pair_b);
}

void CountUntargetedShot(int32_t player) { CountStat(player, 1, kStatCap); }

void CountRecordStat2(int32_t player) {
  // CountStat gives no sign of a missing record, so the lookup is done here to keep the front
  // end's counter still without one.
  ScoreRecord* r = ChangeableRecord(player);
  if (r == nullptr) return;
  CountCapped(r->stats[1], kTallyCap);
  ui::AddUnlockCounter4();
}

void CountRecordStat3(int32_t player) { CountStat(player, 3, kTallyCap); }
void CountRecordStat4(int32_t player) { CountStat(player, 4, kTallyCap); }
void CountRecordStat5(int32_t player) { CountStat(player, 5, kStatCap); }
void CountRecordStat6(int32_t player) { CountStat(player, 6, kStatCap); }
void CountPlayerDefeat(int32_t player) { CountStat(player, 7, kStatCap); }
void CountRecordStat8(int32_t player) { CountStat(player, 8, kStatCap); }
void CountRecordStat9(int32_t player) { CountStat(player, 9, kStatCap); }

void IncrementScoreBoardWins(int32_t player) {
  if (ScoreRecord* r = ChangeableRecord(player)) CountCapped(r->stat10, kStatCap);
}

}  // namespace korvend::score
