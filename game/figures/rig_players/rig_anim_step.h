#pragma once
// One animation player's step per update pass: start a requested animation
// or advance the time, apply the marks, blend, solve the rig with the
// player's target slots, then the start commands and the due events.

#include "game/figures/rig_players/rig_player_records.h"

namespace korvend::figures {

// Starts the requested animation when one is asked for; otherwise nothing at
// all unless the player is timed, and then the time becomes base time +
// (speed x clock rate) x rate (one fused step), the blend factor grows by
// |rate / blend length| (the blend ends past the unit) and AnimStarted
// follows Wrapped. Then: a pending stop mark becomes the end mark; the end
// mark, cut to the length, becomes the end time and pulls the time back; the
// start mark, cut to the end time, becomes the time; the time becomes the
// base time and both marks are unset. The rig is solved at the time with the
// player's solver flags, blend factor, yaw offset and slots (each slot read
// back with its mode cleared); the commands run when the animation started,
// then the events; the one-step solver flags are cleared and the player is
// posed.
void StepRigAnimPlayer(RigAnimPlayer& player);

}  // namespace korvend::figures
