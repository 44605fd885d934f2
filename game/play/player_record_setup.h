#pragma once
// The game sequence's writes to the player records: the resets before a
// player setup and after a game, and the chosen type and variant.
//
// Built only as far as the game sequence needs: which run-time fields the
// resets clear comes with the player module, so today they are only counted.

#include <cstdint>

namespace korvend::play {

void ResetPlayerRecords();
void ResetPlayerRecordsForSetup();
// Player -1 is the current record; the value goes to word +52 / +56.
void PlayerSetType(int32_t player, int32_t value);
void PlayerSetVariant(int32_t player, int32_t value);

struct PlayerResetCounts {
  uint32_t after_game = 0;
  uint32_t for_setup = 0;
};
PlayerResetCounts& GetPlayerResetCounts();

}  // namespace korvend::play
