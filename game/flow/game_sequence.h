#pragma once
// The game-sequence module's service that the game's shutdown calls.
//
// Built only as far as that caller needs: the timed-effect module (task 53)
// does not exist yet, so there is nothing to release.

namespace korvend::flow {

// The timed-effect module's release steps; part of the game's shutdown.
void ShutdownTimedEffects();

}  // namespace korvend::flow
