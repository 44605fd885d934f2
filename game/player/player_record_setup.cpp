/*
 * Stores the chosen type and variant unchecked in whichever record SelectPlayerRecord picks for
 * the given player argument.
 */
#include "game/player/player_record_setup.h"

#include "game/player/player_records.h"

namespace korvend::player {

void PlayerSetType(int32_t player, int32_t value) { SelectPlayerRecord(player)->type = value; }

void PlayerSetVariant(int32_t player, int32_t value) { SelectPlayerRecord(player)->variant = value; }

}  // namespace korvend::player
