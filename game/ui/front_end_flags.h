#pragma once
// Small front-end questions and switches that the game sequence uses around
// play: the arm byte set when play starts, whether the main game is being
// played, and the reset of the front end's scene object when a game ends.
//
// Built only as far as the game sequence needs: nothing reads the arm byte
// until the front-end manager exists.

#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::ui {

extern GuestGlobal<uint8_t> gFrontEndArmByte;  // 0x825B32B5

// Sets the arm byte, only in front-end mode 0.
void FrontEndArmFlag();
// 1 in application mode 7 with front-end mode 0 (the main game), else 0.
uint32_t FrontEndIsInactive();
// Resets the scene object of the shared overlay handle.
void ResetFrontEndSceneObject();

}  // namespace korvend::ui
