#pragma once
// Whether a player has joined through the front end, asked by the attract
// modes every frame.

#include <cstdint>

namespace korvend::play {

// A record whose state word has this bit set has not joined.
inline constexpr uint32_t kPlayerStateNotJoinedBit = 0x40;

// 1 when either player record's state word is non-zero without
// kPlayerStateNotJoinedBit.
uint32_t AnyPlayerJoined();

}  // namespace korvend::play
