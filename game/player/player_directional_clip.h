#pragma once
// The short motion clip a hit plays on the displayed body: chosen by the
// hit's direction relative to the craft's facing, it moves and turns the
// displayed body away from the true position while it runs.

#include "game/player/player_records.h"

namespace korvend::player {

// Clip phases: 0 idle, 1 start requested, 2 running, 3 stop requested.
inline constexpr int32_t kClipIdle = 0;
inline constexpr int32_t kClipStart = 1;
inline constexpr int32_t kClipRunning = 2;
inline constexpr int32_t kClipStop = 3;

// Runs after every state step; state 4 cancels the clip.
void UpdatePlayerDirectionalClip(RecordPtr record);

}  // namespace korvend::player
