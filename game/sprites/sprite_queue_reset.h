#pragma once
// The resets of the sprite draw queue: every drawn frame, and once at the
// package table's start-up.

#include <cstdint>

namespace korvend::sprites {

// Start of a drawn frame: default parameters, counters moved to the previous
// frame's, all 512 lists emptied, every record and node free, hooks cleared.
void SpriteResetDrawParams();

// One-time start: all enable bytes on, previous counters zeroed, then the
// frame reset and the package table's drawing state.
void SpriteResetQueue();

}  // namespace korvend::sprites
