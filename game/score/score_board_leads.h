#pragma once
// What the player's hit step asks of the score board when a player is
// destroyed: the lead words of both entries and the player's defeat count.
//
// Built only as far as that caller needs: task 42 has no entries yet, so
// the lead words are not stored (the call answers 0 and is kept) and a
// defeat is only counted per player (0 or 1; other players count as 1).

#include <cstdint>

namespace korvend::score {

uint32_t SetScoreBoardLeadEntries(int32_t selector, int32_t value);
void CountPlayerDefeat(int32_t player);

struct ScoreBoardLeadCall {
  int32_t selector = -1;
  int32_t value = 0;
};
// The last lead call ({-1, 0} when none) and its number.
ScoreBoardLeadCall LastScoreBoardLeadCall();
uint32_t ScoreBoardLeadCallCount();
uint32_t PlayerDefeatCount(int32_t player);
void ClearScoreBoardLeads();

}  // namespace korvend::score
