/*
 * Holds the module state block and resolves player arguments to one of its two records. The other
 * accessors either go through that selection or read the current pointer themselves and handle its
 * being 0.
 */
#include "game/player/player_records.h"

#include <cstring>

namespace korvend::player {

GuestGlobal<PlayerModuleState> gPlayerModuleState{"PlayerModuleState", PinnedAt{0x84ABC3E8}};

uint32_t PlayerRecordsAddress() { return GuestPtrTo(PlayerRecordAt(0)).address(); }

PlayerRecord* SelectPlayerRecord(int32_t player) {
  if (player == -1) {
    const GuestPtr<PlayerRecord> current = gPlayerModuleState->current;
    return current ? current.get() : PlayerRecordAt(0);
  }
  return PlayerRecordAt(player > 0 ? 1 : 0);
}

// False for record 0 while the pointer is 0, although CurrentPlayerRecord then returns that
// record.
bool IsCurrentPlayerRecord(const PlayerRecord& record) {
  const GuestPtr<PlayerRecord> current = gPlayerModuleState->current;
  return current && current.get() == &record;
}

int32_t PlayerGetId() {
  const GuestPtr<PlayerRecord> current = gPlayerModuleState->current;
  return current ? int32_t{current->index} : 0;
}

uint32_t PlayerIdMatches(int32_t id) {
  const GuestPtr<PlayerRecord> current = gPlayerModuleState->current;
  return (id == -1 || !current || id == current->index.get()) ? 1u : 0u;
}

void PlayerCopyShortText(int32_t player, GuestPtr<char> text) {
  PlayerRecord* record = SelectPlayerRecord(player);
  char* dst = record->short_text;
  // Clearing first supplies the padding and the final zero: "ABCDEFGHI" is stored as "ABCDEFG"
  // plus a zero. A null text just leaves the field empty.
  std::memset(dst, 0, sizeof(record->short_text));
  if (text) {
    const char* src = text.get();
    for (uint32_t i = 0; i < kPlayerShortTextLength && src[i] != '\0'; ++i) dst[i] = src[i];
  }
}

uint32_t PlayerGetBlock(int32_t player) { return GuestPtrTo(&SelectPlayerRecord(player)->score_block).address(); }

}  // namespace korvend::player
