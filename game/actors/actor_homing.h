#pragma once
// The homing kinds' update handlers and the turn step they share. Each pass
// steers, turns toward the steering point at a limited rate once the summed
// time steps reach 1, moves and tests arrival. The plain handler expires an
// actor whose owner is gone once it reaches its last target or leaves the
// view; the catching handler ends the flight on touching a sphere around the
// player and lingers with its loop sound and finish effect. A held node only
// has its world copies refreshed.

#include <cstdint>

namespace korvend::actors {

// Each angle moves by at most turnRate x ActorTurnScale toward the steering
// point (X before Y), player-homing actors within the pitch and yaw limits;
// a turn whose new direction would reverse the travel along z is refused.
void ActorTurnStep(uint32_t node);
void UpdateHandlerHoming(uint32_t node);
void UpdateHandlerHomingProximitySound(uint32_t node);

}  // namespace korvend::actors
