#pragma once
// The posed-figure module's shutdown.
//
// Built only as far as the game's shutdown needs: the module and its load
// requests do not exist yet, so there is nothing to cancel or destroy.

namespace korvend::play {

// Cancels the module's active load request and destroys the held one.
void ShutdownPosedFigures();

}  // namespace korvend::play
