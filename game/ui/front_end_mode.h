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

}  // namespace korvend::ui
