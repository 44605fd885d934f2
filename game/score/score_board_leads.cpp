/*
 * Keeps the latest lead call, the number of such calls and the defeats per player.
 */
#include "game/score/score_board_leads.h"

#include <array>
#include <cstddef>

namespace korvend::score {
namespace {

ScoreBoardLeadCall gLastLead{};
uint32_t gLeadCalls = 0;
std::array<uint32_t, 2> gDefeats{};

// Sending every number but 0 to slot 1, even -1, keeps the index inside the array.
size_t Slot(int32_t player) { return player == 0 ? 0u : 1u; }

}  // namespace

uint32_t SetScoreBoardLeadEntries(int32_t selector, int32_t value) {
  gLastLead = {selector, value};
  ++gLeadCalls;
  return 0;
}

void CountPlayerDefeat(int32_t player) { ++gDefeats[Slot(player)]; }

// A real call with {-1, 0} looks like none; the call count tells them apart.
ScoreBoardLeadCall LastScoreBoardLeadCall() { return gLastLead; }
uint32_t ScoreBoardLeadCallCount() { return gLeadCalls; }
uint32_t PlayerDefeatCount(int32_t player) { return gDefeats[Slot(player)]; }

void ClearScoreBoardLeads() {
  gLastLead = {};
  gLeadCalls = 0;
  gDefeats = {};
}

}  // namespace korvend::score
