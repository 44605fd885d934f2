#pragma once
// The reset of the sprite draw queue's state at the table's start-up.

namespace korvend::sprites {

// Resets the sprite drawing state; so far only the package table's
// drawing-state header, since the draw queue itself does not exist yet.
void SpriteResetQueue();

}  // namespace korvend::sprites
