#pragma once
// The homing arrival test, after the turn and the move: an owner-homing actor
// that has passed its target along z snaps onto it when locked on and stops
// turning otherwise; a player-homing actor stops turning once past the
// player's depth and plays its near sound once per life. Then the local
// matrix and the world copies are rebuilt.

#include <cstdint>

namespace korvend::actors {

void UpdateActorArrival(uint32_t node);
// The same for a caller that has just run the motion step: the matrix and the
// world copies, already built from the same values, are rebuilt only when the
// test snapped the node, so the result equals UpdateActorArrival's.
void UpdateActorArrivalAfterMotion(uint32_t node);

}  // namespace korvend::actors
