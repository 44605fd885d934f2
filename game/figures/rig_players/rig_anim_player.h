#pragma once
// An animation player's start and time: the start binds the requested
// animation to the player's rig and takes its frame range; the time loops
// at the end time or is clamped to it.

#include "game/figures/rig_players/rig_player_records.h"

namespace korvend::figures {

// Makes the requested animation current (its index cut to the file's last
// animation), rebuilds the rig from description 0 only for a selector other
// than 0, binds the animation and takes the times from the bound rig: base
// time and time the first frame, frame count and end time the end frame.
// With no animation in the file (or no rig) nothing is bound (logged) and
// the rig's frame range stands. The player is then started and timed.
void StartRigAnimPlayer(RigAnimPlayer& player);
// Nothing unless the player is timed. The time becomes t; looping, it wraps
// by the end time into [floor, end time], else it is clamped to that range,
// with EndReached (and, wrapping, Wrapped) set. A loop that cannot wrap (an
// end time at or below the floor, or a time the end time no longer moves)
// puts the time on the floor with EndReached and Wrapped, logged once per
// player.
void SetRigAnimTime(RigAnimPlayer& player, float t);

}  // namespace korvend::figures
