#pragma once
// Questions other subsystems ask about a player record's flag word, state
// and category. The player argument follows SelectPlayerRecord.

#include <cstdint>

namespace korvend::play {

// 1 when the record's flag word is non-zero and has bit 0x40 clear.
uint32_t PlayerFlagWordClearOf40(int32_t player);
// 1 when the record's flag word has bit 0x2 or 0x4.
uint32_t PlayerFlagWordHas6(int32_t player);
// Of the current record: 1 for state 3, -1 for state 4, else 0; 0 while no
// record is current.
int32_t PlayerGetModeSign();
// The current record's category; 0 while no record is current.
int32_t PlayerGetCategory();
// Word +44 of the current record, of record 0 while none is current.
int32_t PlayerGetWord44();
// The record's type (+52) and variant (+56).
int32_t PlayerGetType(int32_t player);
int32_t PlayerGetVariant(int32_t player);
// Bit 0 of `on` sets, else clears, bit 0x200000 of both records' word +80.
void PlayerSetBothFlag21(uint32_t on);
// Non-zero when the current record's status flags have bit 0x04000000 (the
// scene brightness then holds its levels); 0 while no record is current.
uint32_t PlayerGetStatusFlag();

}  // namespace korvend::play
