#pragma once
// The front-end services the application modes start, stop and wait for:
// the start screen (active_user_setup.h), the second screen
// (front_end_aux_service.h), the front-end manager (front_end_mode.h) and
// the game overlay, the game options composite (game_options_composite.h), the options composite
// (options_composite.h), with the game overlay's menu-load test.

#include "game/ui/active_user_setup.h"
#include "game/ui/front_end_aux_service.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_options_composite.h"
#include "game/ui/options_composite.h"

#include <cstdint>

namespace korvend::ui {

void StartStartScreenService();
void StopStartScreenService();
uint32_t IsStartScreenServiceListed();
void StartSecondScreenService();
void StopSecondScreenService();
uint32_t IsSecondScreenServiceListed();

}  // namespace korvend::ui
