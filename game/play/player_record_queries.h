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
// Non-zero when the current record's status flags have bit 0x04000000 (the
// scene brightness then holds its levels); 0 while no record is current.
uint32_t PlayerGetStatusFlag();

}  // namespace korvend::play
