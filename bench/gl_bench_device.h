#pragma once
// The graphics device the GL benchmarks share: set up once per process on
// the null backend (the program's), in normal mode, with the built-in
// program set the start-up builds right after the device (ids 0-9). Needs
// the title image and a guest thread.

namespace korvend::render {

void EnsureGlBenchDevice();

// Display lists deleted while they were fresh wait for the swaps of the next
// frames to give back their command buffers; a benchmark swaps no frames,
// so at its end it runs those deferred passes until no list waits.
void GiveBackDeletedDisplayLists();

}  // namespace korvend::render
