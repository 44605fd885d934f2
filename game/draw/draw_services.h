#pragma once
// Start-up, per-pass reset and shutdown of the draw services.

namespace korvend::draw {

// Clears the asset slots, empties the layers, takes the three banks that
// stay loaded for the whole run (2, 3 and 7), requests the name directory,
// starts the fade factor at kOne and readies the two auxiliary targets.
void InitDrawServices();

// Run by the root task's update at the start of every update pass: empties
// the layers and, unless the game is paused, puts the fade factor back to
// kOne.
void ResetDrawFrame();

// Empties the layers and gives back the directory request and the three
// banks InitDrawServices took.
void ShutdownDrawServices();

}  // namespace korvend::draw
