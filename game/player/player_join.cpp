/*
 * Asks record 1 only when record 0 gives zero; returns 1 or 0.
 */
#include "game/player/player_join.h"

#include "game/player/player_record_queries.h"

namespace korvend::player {

uint32_t AnyPlayerJoined() { return PlayerFlagWordClearOf40(0) != 0 || PlayerFlagWordClearOf40(1) != 0 ? 1u : 0u; }

}  // namespace korvend::player
