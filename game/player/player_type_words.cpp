/*
 * Looks up the player type and variant tables by a choice number of any sign.
 */
#include "game/player/player_type_words.h"

#include "game/player/image_constants_player_words.h"

namespace korvend::player {
namespace {

// The remainder keeps the sign: -1 of 3 gives -1, then 2 after adding.
size_t Wrap(int32_t n, int32_t count) { return static_cast<size_t>(((n % count) + count) % count); }

}  // namespace

const PlayerTypeEntry& GetPlayerTypeEntry(int32_t n) { return PlayerTypeTable->at(Wrap(n, kPlayerTypes)); }

uint32_t GetPlayerTypeWord(int32_t n) { return GetPlayerTypeEntry(n).type_word; }

uint32_t GetPlayerVariantWord(int32_t n) { return PlayerVariantWords->at(Wrap(n, 5)); }

}  // namespace korvend::player
