#pragma once
// The front-end manager's mode word: which game choice the front end started
// (0 the main game, 1 and 3 the others, -1 after a reset). Gameplay code asks
// it before trusting the options or counting progress.
//
// Built only as far as those readers need: the front-end manager does not
// exist yet, so the word stays 0 after start-up until the start screen
// resets it (FrontEndResetWords).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::ui {

extern GuestGlobal<be_i32> gFrontEndMode;  // 0x825B32B8

int32_t GetFrontEndMode();

// Built only as far as the player's front-end toggle needs: the manager's
// outcome flag is a host byte that tests set; taking it answers and clears
// it (0 unless set).
uint32_t FrontEndTakeFlag();
void SetFrontEndTakeFlag(uint32_t on);
// 1 in application mode 7 while the mode word is 1 or 3.
uint32_t FrontEndModeIsOneOrThree();

}  // namespace korvend::ui
