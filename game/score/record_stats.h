#pragma once
// The score board's record statistics.
//
// Built only as far as the player's roster join needs: the score records do
// not exist yet, so statistic 8 (a player joined) is only counted.

#include <cstdint>

namespace korvend::score {

void CountRecordStat8(int32_t player);
uint32_t RecordStat8Count();

}  // namespace korvend::score
