#pragma once
// Questions other subsystems ask about a player record's play state, flags,
// state word and words. A player argument follows SelectPlayerRecord; an
// accessor without one reads the current record (record 0 while none is
// current).

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::player {

// 1 when the play state is non-zero without bit 0x40 (PlayerIsInPlay).
uint32_t PlayerFlagWordClearOf40(int32_t player);
// 1 when the play state has bit 0x2 or 0x4 (PlayerTestEndBits).
uint32_t PlayerFlagWordHas6(int32_t player);
// 1 for result mode 3, -1 for result mode 4, else 0.
int32_t PlayerGetModeSign();
// The continue choice word (+48).
int32_t PlayerGetCategory();
// The continue count word (+44, PlayerGetWordA).
int32_t PlayerGetWord44();
int32_t PlayerGetType(int32_t player);
int32_t PlayerGetVariant(int32_t player);
// Bit 0 of `on` sets, else clears, the pair flag 0x200000 of both records.
void PlayerSetBothFlag21(uint32_t on);
// 1 while the status (special mode) flag 0x04000000 is set.
uint32_t PlayerGetStatusFlag();
// 1 when the status flag and its copy of the previous frame differ.
uint32_t PlayerSpecialModeChanged();
// 1 while the mark flag 0x8000 is set; the setter takes bit 0 of `on`.
uint32_t PlayerGetMarkFlag();
void PlayerSetMarkFlag(uint32_t on);
// The top flag, but 0 while the play state has 0x2 or the state word is 0,
// 1, 4, 5 or 6.
uint32_t PlayerTestTopFlag();
uint32_t PlayerIsInStateFour(int32_t player);
// 1 while the collision-contact flag 0x80000 is set.
uint32_t PlayerTestContactFlag();
// Unless the application mode is 7: the stage flag 0x4000 = bit 0 of `on`.
void PlayerSetStageFlag(uint32_t on);
// The first word of the player type table's entry of the record's type.
uint32_t PlayerGetTypeTableWord();
// The display count (+844); reads 1 while the display option hides it.
void PlayerSetCount(int32_t count);
int32_t PlayerGetCountUnlessOption();
// The guest address of the record's short text.
uint32_t PlayerGetShortText(int32_t player);

}  // namespace korvend::player
