/*
 * Tests the state words of both player records: 0x01 counts as joined, while 0x41 and 0 do not.
 */
#include "game/play/player_join.h"

#include "game/play/player_records.h"

namespace korvend::play {
namespace {

bool HasJoined(const PlayerRecord& record) {
  uint32_t flags = record.state_flags;
  return flags != 0u && (flags & kPlayerStateNotJoinedBit) == 0u;
}

}  // namespace

uint32_t AnyPlayerJoined() { return HasJoined(*gPlayerRecord0) || HasJoined(*gPlayerRecord1) ? 1u : 0u; }

}  // namespace korvend::play
