#pragma once
// The player module's header words: the flag word whose bit 0 is the game's
// pause, the second pause word, the pad scan's words and button masks.

#include "game/player/player_module_bits.h"
#include "game/player/player_records.h"

#include <cstdint>

namespace korvend::player {

// Bit 0 of the flag word: the game is paused.
inline uint32_t PlayerModuleFirstFlag() { return gPlayerModuleState->flags & kModulePaused; }
// Bit 0 of the word after it: everything but the root task is stopped.
uint32_t PlayerModuleSecondFlag();

// Bit 0x80000000 of the flag word: pause requests are allowed (set when the
// stage tasks are created).
void PlayerModuleSetHighFlag();
// Clears the whole flag word, the pause bit included.
void PlayerModuleClearFlags();

// Boot: the nine words +0..+32 cleared, then the button masks 1 and 8 and
// the limit word 3.
void InitPlayerModuleHeader();

// A pause request of another screen while requests are allowed: 0 pause,
// 1 resume, 2 single step, 3 resume while the pause mode is on and pause
// while it is off. 1 when posted (any other code posts nothing), 0 while
// requests are not allowed.
uint32_t PostPlayerSignal(uint32_t code);

}  // namespace korvend::player
