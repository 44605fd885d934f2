#pragma once
// The game-sequence module's services that the root task and the game's
// shutdown call.
//
// Built only as far as those callers need: the game-sequence state, its frame
// step and the timed-effect module (task 53) do not exist yet, so there is
// nothing to latch or release.

namespace korvend::flow {

// Every update pass: keeps the sequence state of the previous frame, then
// runs the sequence's frame step.
void LatchSequenceState();
// The timed-effect module's release steps; part of the game's shutdown.
void ShutdownTimedEffects();

}  // namespace korvend::flow
