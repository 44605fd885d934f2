#pragma once
// The homing actors' steering: each update keeps the target point (+232) up
// to date, blends the steering point that the turn step steers at (+504)
// from the aim's start point toward it, and sets the turn-rate factor.
// Owner homing (kindMask 0x1 or 0x2) chases the owner node, leads it once
// locked on and leaves for an exit point ahead of the player when the owner
// is gone or it is told to let go; player homing (0x10) aims at the player
// and weaves with the player's input.

#include "game/actors/image_constants_actor_kinds.h"
#include "generated/default/be.h"

#include <cstdint>

namespace korvend::actors {

void SteerActorAim(uint32_t node);
// The player path; SteerActorAim's caller runs the steering blend after it.
void SteerActorTowardPlayer(uint32_t node);

// UnitFloat from ClearFloat up (-0 included), FlipFloat below it and for NaN.
inline float SignOf(float x) { return x >= ClearFloat->get() ? UnitFloat->get() : FlipFloat->get(); }
inline float SignOf(double x) {
  return x >= static_cast<double>(ClearFloat->get()) ? UnitFloat->get() : FlipFloat->get();
}
// The comparison of two signs that the homing makes along z.
inline bool SameSign(float a, float b) { return SignOf(a) == SignOf(b); }
// The lateral reach shares: ClearFloat below it, UnitFloat from UnitFloat
// up (and for NaN).
inline float UnitClamp(float e) {
  if (e < ClearFloat->get()) return ClearFloat->get();
  return e < UnitFloat->get() ? e : UnitFloat->get();
}

}  // namespace korvend::actors
