#pragma once
// The player module's flag word and the header word after it: what tells
// the task passes that the game is paused or that everything but the root
// task is stopped.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::play {

extern GuestGlobal<be_u32> gPlayerModuleFlags;       // 0x84ABC3E8
extern GuestGlobal<be_u32> gPlayerModuleStopWord;  // 0x84ABC3EC

// Bit 0 of the flag word: the game is paused.
uint32_t PlayerModuleFirstFlag();
// Bit 0 of the word after it: everything but the root task is stopped.
uint32_t PlayerModuleSecondFlag();

// Bit 0x80 of the flag word, set while the sequence drives the players.
void PlayerModuleSetHighFlag();
// Clears the whole flag word, the pause bit included.
void PlayerModuleClearFlags();

}  // namespace korvend::play
