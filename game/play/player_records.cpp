/*
 * Holds the two player records and the word that points at the current one. SelectPlayerRecord
 * falls back to record 0 when that word is null, whereas PlayerGetId and PlayerIdMatches handle
 * null themselves, so a missing current record can be told from record 0 only by reading the word.
 */
#include "game/play/player_records.h"

#include <cstring>

namespace korvend::play {

GuestGlobal<GuestPtr<PlayerRecord>> gCurrentPlayerRecord{"CurrentPlayerRecord", PinnedAt{0x84ABC410}};
GuestGlobal<PlayerRecord> gPlayerRecord0{"PlayerRecord0", PinnedAt{0x84ABC418}};
// Record 1 starts right where record 0 ends: 0x84ABC418 + 6044 (0x179C) = 0x84ABDBB4.
GuestGlobal<PlayerRecord> gPlayerRecord1{"PlayerRecord1", PinnedAt{0x84ABDBB4}};

PlayerRecord* SelectPlayerRecord(int32_t player) {
  if (player == -1) {
    const GuestPtr<PlayerRecord> current = *gCurrentPlayerRecord;
    return current ? current.get() : gPlayerRecord0.get();
  }
  return player > 0 ? gPlayerRecord1.get() : gPlayerRecord0.get();
}

int32_t PlayerGetId() {
  const GuestPtr<PlayerRecord> current = *gCurrentPlayerRecord;
  return current ? int32_t{current->index} : 0;
}

uint32_t PlayerIdMatches(int32_t id) {
  const GuestPtr<PlayerRecord> current = *gCurrentPlayerRecord;
  return (id == -1 || !current || id == current->index.get()) ? 1u : 0u;
}

void PlayerCopyShortText(int32_t player, GuestPtr<char> text) {
  PlayerRecord* record = SelectPlayerRecord(player);
  char* dst = record->short_text;
  // Clearing all 8 bytes first supplies both the padding and the final zero, since the loop writes
  // at most 7. A null text leaves the name empty.
  std::memset(dst, 0, sizeof(record->short_text));
  if (text) {
    const char* src = text.get();
    for (uint32_t i = 0; i < kPlayerShortTextLength && src[i] != '\0'; ++i) dst[i] = src[i];
  }
}

uint32_t PlayerGetBlock(int32_t player) { return GuestPtrTo(&SelectPlayerRecord(player)->score_block).address(); }

void PlayerGetPosition(GuestPtr<be_f32> out) {
  if (!out) return;
  const PlayerRecord* record = SelectPlayerRecord(-1);
  for (uint32_t i = 0; i < 3; ++i) out[i] = record->position[i];
}

}  // namespace korvend::play
