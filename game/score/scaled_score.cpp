/*
 * Counts score payments for players 0 and 1; other indices are ignored, which also keeps the array
 * access within its two elements.
 */
#include "game/score/scaled_score.h"

#include <array>
#include <cstddef>

namespace korvend::score {
namespace {

std::array<uint32_t, 2> gPayments{};

}  // namespace

void AddScaledScore(int32_t index) {
  if (index == 0 || index == 1) ++gPayments[static_cast<size_t>(index)];
}

uint32_t ScaledScoreCount(int32_t index) {
  return index == 0 || index == 1 ? gPayments[static_cast<size_t>(index)] : 0u;
}

void ClearScaledScoreCounts() { gPayments.fill(0); }

}  // namespace korvend::score
