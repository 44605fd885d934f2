#pragma once
// The continue countdown of a local record that is out (play state bit
// 0x2): a short delay, then a countdown with a tick for each of its last
// units while a two-choice cursor picks continue or give up; continue asks
// task 6's continue check for a credit, give up or the end of the count
// ends the player's game.

#include "game/player/player_records.h"

namespace korvend::player {

// The countdown's states (the record's result mode).
inline constexpr int32_t kCountdownEntry = 0;
inline constexpr int32_t kCountdownDelay = 1;
inline constexpr int32_t kCountdownRunning = 2;
inline constexpr int32_t kCountdownContinue = 3;
inline constexpr int32_t kCountdownGiveUp = 4;
inline constexpr int32_t kCountdownFlag30 = 5;

void UpdateContinueCountdown(RecordPtr record);

}  // namespace korvend::player
