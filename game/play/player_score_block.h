#pragma once
// Readers of a player's score block that need no score board: they read the
// record directly. The player argument follows the record selection rule of
// player_records.h (-1 the current player).

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::play {

int32_t GetPlayerBlockFlag(int32_t player);   // block +104
int32_t GetPlayerBlockValue(int32_t player);  // block +108
int32_t GetPlayerBlockTens(int32_t player);   // block +8, rounded down to tens
int32_t GetPlayerBlockWordC(int32_t player);  // block +120
// Copies the 8 bytes at block +124 into `buffer` and returns byte +132;
// a null buffer copies nothing and returns 0.
uint32_t CopyPlayerBlockBytes(int32_t player, GuestPtr<uint8_t> buffer);

}  // namespace korvend::play
