#pragma once
// The stage result's drawings: the panels' scene objects, and while the
// player's own panel loops its numbers on it: the score, stat A over the
// total and the ratio, with their signs.

#include <cstdint>

namespace korvend::figures {

// One player: the numbers on the panel's named parts (wider digits), or at
// fixed places when the panel lacks a part.
void DrawStageResultBoard(uint32_t body);
// Two players: both columns at fixed places, each while its own panel
// loops; in mode 1 the other player's only while game flag 30 is set.
void DrawActivityPanelE(uint32_t body);

}  // namespace korvend::figures
