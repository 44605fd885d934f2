#pragma once
// The load request of the module that the shutdown releases.

namespace korvend::flow {

// Destroys the load request the module holds; part of the game's shutdown.
void ReleaseModuleLoadRequest();

}  // namespace korvend::flow
