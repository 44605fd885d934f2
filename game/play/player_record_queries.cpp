/*
 * Reads single fields and bits of the player records, plus one write that touches both. Functions
 * with a player argument go through SelectPlayerRecord and so always have a record; mode sign,
 * category and status flag read the current-record word themselves and answer 0 when it is null.
 */
#include "game/play/player_record_queries.h"

#include "game/play/player_records.h"

namespace korvend::play {
namespace {

constexpr uint32_t kFlag40 = 0x40;
constexpr uint32_t kFlags6 = 0x2 | 0x4;
constexpr int32_t kStatePositive = 3;
constexpr int32_t kStateNegative = 4;
constexpr uint32_t kFlag21 = 0x200000;
constexpr uint32_t kStatusFlag = 0x04000000;

}  // namespace

uint32_t PlayerFlagWordClearOf40(int32_t player) {
  const uint32_t flags = SelectPlayerRecord(player)->state_flags;
  return (flags != 0 && (flags & kFlag40) == 0) ? 1u : 0u;
}

uint32_t PlayerFlagWordHas6(int32_t player) {
  return (SelectPlayerRecord(player)->state_flags & kFlags6) != 0 ? 1u : 0u;
}

int32_t PlayerGetModeSign() {
  const GuestPtr<PlayerRecord> current = *gCurrentPlayerRecord;
  if (!current) return 0;
  const int32_t state = current->state;
  if (state == kStatePositive) return 1;
  return state == kStateNegative ? -1 : 0;
}

int32_t PlayerGetCategory() {
  const GuestPtr<PlayerRecord> current = *gCurrentPlayerRecord;
  return current ? int32_t{current->category} : 0;
}

// Unlike PlayerGetCategory, this falls back to record 0 when no record is current.
int32_t PlayerGetWord44() { return SelectPlayerRecord(-1)->word_44; }

int32_t PlayerGetType(int32_t player) { return SelectPlayerRecord(player)->type; }

int32_t PlayerGetVariant(int32_t player) { return SelectPlayerRecord(player)->variant; }

// Only bit 0 of `on` counts, so 2 clears the flag just as 0 does.
void PlayerSetBothFlag21(uint32_t on) {
  for (PlayerRecord* record : {gPlayerRecord0.get(), gPlayerRecord1.get()}) {
    record->flags_80 = (on & 1) != 0 ? record->flags_80 | kFlag21 : record->flags_80 & ~kFlag21;
  }
}

uint32_t PlayerGetStatusFlag() {
  const GuestPtr<PlayerRecord> current = *gCurrentPlayerRecord;
  // The answer is the masked bit itself, 0x04000000 rather than 1, so test it against zero.
  return current ? current->flags_80 & kStatusFlag : 0u;
}

}  // namespace korvend::play
