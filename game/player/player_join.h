#pragma once
// Whether a player is in play, asked by the attract modes every frame.

#include <cstdint>

namespace korvend::player {

// 1 when either record's play state is non-zero without the stopped bit
// 0x40 (record 0 tested first).
uint32_t AnyPlayerJoined();

}  // namespace korvend::player
