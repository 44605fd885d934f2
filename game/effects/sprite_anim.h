#pragma once
// The sprite-animation handle's reset.
//
// Built only as far as the player records need: the animation table does not
// exist yet, so a reset zeroes the handle's three words.

#include <cstdint>

namespace korvend::effects {

// The handle is three words: the clip entry, its time and its rate.
void ResetSpriteAnim(uint32_t handle);

}  // namespace korvend::effects
