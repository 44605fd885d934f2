#pragma once
// The end of a flight and the linger after it, shared by the lingering update
// handlers: the actor stops, lets go of its attached effect and gets its
// finish effect; then each pass its loop sound follows the player's distance,
// its radius grows toward the end radius (and, where the rule says, ends),
// it expires at ActorExpirePhase and its finish effect is placed and scaled.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::actors {

struct ActorLingerRule {
  const ImageConstant<be_f32>* sound_range;   // the loop sound plays below it
  const ImageConstant<be_f32>* sound_margin;  // full volume up to it
  const ImageConstant<be_f32>* volume_slope;
  const ImageConstant<be_f32>* shrink_phase;  // the radius ends there; null = never
  uint32_t sticky_mode;                       // the finish effect's mode word for a sticky node
  bool pans;                                  // the sound pans by the view position under the option
};

// Speed and acceleration 0, the finished bit, the attached effect detached
// and the finish effect made.
void EndActorFlight(uint32_t node);
void LingerActor(uint32_t node, const ActorLingerRule& rule);

}  // namespace korvend::actors
