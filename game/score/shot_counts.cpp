/*
 * Keeps two pairs of running counters, both indexed by the same player mapping, which grow until
 * ClearShotCounts zeroes them together.
 */
#include "game/score/shot_counts.h"

#include <array>
#include <cstddef>

namespace korvend::score {
namespace {

std::array<uint32_t, 2> gUntargeted{};
std::array<uint32_t, 2> gEntryUpdates{};

size_t Slot(int32_t player) { return player == 0 ? 0u : 1u; }

}  // namespace

void CountUntargetedShot(int32_t player) { ++gUntargeted[Slot(player)]; }

// Adds one per call whatever the value, which is not stored.
void UpdateScoreBoardEntry(int32_t player, int32_t /*value*/) { ++gEntryUpdates[Slot(player)]; }

uint32_t UntargetedShotCount(int32_t player) { return gUntargeted[Slot(player)]; }
uint32_t ScoreBoardEntryUpdates(int32_t player) { return gEntryUpdates[Slot(player)]; }

void ClearShotCounts() {
  gUntargeted = {};
  gEntryUpdates = {};
}

}  // namespace korvend::score
