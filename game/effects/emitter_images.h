#pragma once
// What the emitters that draw a definition's image share: the paused
// reseed of the random sequence before their texture coordinates, and the
// image's rectangle, whose absence is logged once per definition.

#include <cstdint>

namespace korvend::effects {

struct ImageRectangle {
  float s0, t0, s1, t1;
};

// While the game is paused, the random sequence restarts at the effect
// seed counter, so paused frames draw the same jitter.
void ReseedWhilePaused();
// The rectangle of the packed image id stored at `image_id`; false when the
// bank has no entry for it.
bool ImageRectangleAt(uint32_t image_id, ImageRectangle& out);
// The definition's image rectangle; false, logged once per definition,
// when the id has no bank entry.
bool DefinitionImage(int32_t definition, uint32_t image_id, ImageRectangle& out);
// Forgets which definitions were logged.
void ResetEmitterImageWarnings();

}  // namespace korvend::effects
