/*
 * Gives other modules small reads and writes on the player records without exposing the layout.
 * Functions that take a player go through SelectPlayerRecord; the rest use the current record,
 * except PlayerSetBothFlag21, which writes every record. Flag queries answer 0 or 1 instead of the
 * raw masked word, and flag setters look only at bit 0 of their argument.
 */
#include "game/player/player_record_queries.h"

#include "game/app_modes/app_mode_record.h"
#include "game/player/player_records.h"
#include "game/player/player_type_words.h"
#include "game/settings/option_predicates.h"

namespace korvend::player {
namespace {

constexpr int32_t kModeSignPositive = 3;
constexpr int32_t kModeSignNegative = 4;
constexpr int32_t kStateFour = 4;
constexpr int32_t kFrontEndAppMode = 7;

// With a mask of several bits, one matching bit is enough for 1.
uint32_t Bit(uint32_t word, uint32_t mask) { return (word & mask) != 0 ? 1u : 0u; }

void SetBit(PlayerRecord& record, uint32_t mask, bool on) {
  record.flags = on ? record.flags | mask : record.flags & ~mask;
}

// States in which the top flag reads 0.
bool TopFlagHidden(int32_t state) { return state == 0 || state == 1 || state == 4 || state == 5 || state == 6; }

}  // namespace

uint32_t PlayerFlagWordClearOf40(int32_t player) {
  const uint32_t state = SelectPlayerRecord(player)->play_state;
  // A play_state of zero also answers 0, so a record whose play has not begun does not count as
  // running.
  return (state != 0 && (state & kPlayStopped) == 0) ? 1u : 0u;
}

uint32_t PlayerFlagWordHas6(int32_t player) {
  return Bit(SelectPlayerRecord(player)->play_state, kPlayOut | kPlaySecondEnd);
}

int32_t PlayerGetModeSign() {
  const int32_t mode = CurrentPlayerRecord()->result_mode;
  if (mode == kModeSignPositive) return 1;
  // Mode 3 gives 1, mode 4 gives -1 and any other mode gives 0.
  return mode == kModeSignNegative ? -1 : 0;
}

int32_t PlayerGetCategory() { return CurrentPlayerRecord()->continue_choice; }

int32_t PlayerGetWord44() { return CurrentPlayerRecord()->continue_count; }

int32_t PlayerGetType(int32_t player) { return SelectPlayerRecord(player)->type; }

int32_t PlayerGetVariant(int32_t player) { return SelectPlayerRecord(player)->variant; }

void PlayerSetBothFlag21(uint32_t on) {
  // Only the lowest bit of the argument counts: 1 and 3 set the flag, 0 and 2 clear it.
  for (int i = 0; i < kPlayerRecordCount; ++i) SetBit(*PlayerRecordAt(i), kPlayerPairFlag, (on & 1u) != 0);
}

uint32_t PlayerGetStatusFlag() { return Bit(CurrentPlayerRecord()->flags, kPlayerStatus); }

uint32_t PlayerSpecialModeChanged() {
  const uint32_t flags = CurrentPlayerRecord()->flags;
  // Answers 1 both when the status has just come on and when it has just gone off.
  return Bit(flags, kPlayerStatus) != Bit(flags, kPlayerStatusBefore) ? 1u : 0u;
}

uint32_t PlayerGetMarkFlag() { return Bit(CurrentPlayerRecord()->flags, kPlayerMarkFlag); }

void PlayerSetMarkFlag(uint32_t on) { SetBit(*CurrentPlayerRecord(), kPlayerMarkFlag, (on & 1u) != 0); }

uint32_t PlayerTestTopFlag() {
  const PlayerRecord& record = *CurrentPlayerRecord();
  // The flag can read 1 only in flight, transition and scripted flight (states 2, 3 and 7) while
  // the player is not out. The stored bit is left untouched.
  if ((record.play_state & kPlayOut) != 0 || TopFlagHidden(record.state)) return 0;
  return Bit(record.flags, kPlayerTopFlag);
}

uint32_t PlayerIsInStateFour(int32_t player) { return SelectPlayerRecord(player)->state == kStateFour ? 1u : 0u; }

uint32_t PlayerTestContactFlag() { return Bit(CurrentPlayerRecord()->flags, kPlayerContact); }

void PlayerSetStageFlag(uint32_t on) {
  // In this app mode the call is ignored and the flag keeps its earlier value.
  if (app_modes::GetAppMode() == kFrontEndAppMode) return;
  SetBit(*CurrentPlayerRecord(), kPlayerStageFlag, (on & 1u) != 0);
}

uint32_t PlayerGetTypeTableWord() { return GetPlayerTypeWord(CurrentPlayerRecord()->type); }

void PlayerSetCount(int32_t count) { CurrentPlayerRecord()->display_level = count; }

int32_t PlayerGetCountUnlessOption() {
  // The option hides the stored level but does not change it, so the value from PlayerSetCount
  // returns once the option is off.
  if (settings::OptionByteTenIsFour() != 0) return 1;
  return CurrentPlayerRecord()->display_level;
}

uint32_t PlayerGetShortText(int32_t player) {
  // Hands out a guest address, not a copy, so later changes to the record's text show through it.
  return GuestPtrTo(SelectPlayerRecord(player)->short_text).address();
}

}  // namespace korvend::player
