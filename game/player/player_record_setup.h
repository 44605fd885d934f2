#pragma once
// The game sequence's writes of the chosen type and variant. Player -1 is
// the current record.

#include <cstdint>

namespace korvend::player {

void PlayerSetType(int32_t player, int32_t value);     // +52
void PlayerSetVariant(int32_t player, int32_t value);  // +56

}  // namespace korvend::player
