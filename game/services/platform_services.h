#pragma once
// The platform layer's part of the application's start-up and frame: its
// services' start-up, the per-frame notification poll and the start of the
// game.
//
// Built only as far as the application needs: the system state's time base
// and start-up fields, the system notification listener and its per-frame
// dispatch, and the game-started byte. The online layer, the network, the
// platform's own notification listener, the notification position, user
// presence and the exit check do not exist yet.

#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::services {

extern GuestGlobal<uint8_t> gGameStarted;  // 0x825B5E39

// Called once by the framework's start-up.
void StartPlatformServices();
// Once per frame from the framework's pump.
void PollSystemNotifications();
// Starts the game with the title's arguments, then marks it started.
void StartGameAndMarkStarted();

}  // namespace korvend::services
