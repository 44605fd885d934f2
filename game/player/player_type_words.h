#pragma once
// The player's type and variant words by a choice number, read from the
// title image's tables. The number wraps onto the table; a negative one
// wraps from the end rather than reading before the table.

#include "game/player/image_constants_player_words.h"

#include <cstdint>

namespace korvend::player {

// The first word of entry (n mod 3) of the player type table.
uint32_t GetPlayerTypeWord(int32_t n);
// Entry (n mod 3) of the player type table.
const PlayerTypeEntry& GetPlayerTypeEntry(int32_t n);
// Word (n mod 5) of the player variant words.
uint32_t GetPlayerVariantWord(int32_t n);

}  // namespace korvend::player
