#pragma once
// The initialiser table: what constructs the global objects before the
// title's main runs. Each entry that owns a destructor registers it with the
// C run-time's exit handlers itself.

namespace korvend::play {

// Runs every initialiser once, in table order, on the title's main thread.
void RunGlobalInitialisers();

}  // namespace korvend::play
