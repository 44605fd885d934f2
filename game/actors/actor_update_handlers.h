#pragma once
// The kinds' update handlers: the plain projectile that expires at its
// flight range, the ballistic one with its own fall, and the one that stops
// at its range and lingers with a looping sound, a growing radius and its
// finish effect. A held node only has its world copies refreshed.

#include <cstdint>

namespace korvend::actors {

void UpdateHandlerExpireByRange(uint32_t node);
void UpdateHandlerBallistic(uint32_t node);
void UpdateHandlerProximitySound(uint32_t node);

}  // namespace korvend::actors
