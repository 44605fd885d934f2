#pragma once
// The alternate lists: requests of the task draw pass go there and join the
// primary lists of the same index, merged into runs, right after the pass.

#include <cstdint>

namespace korvend::sprites {

// Sends the following requests to the alternate lists; returns the address
// of the switch byte.
uint32_t SpriteSelectListArrayA();

// Switches back to the primary lists, merges each alternate list's runs and
// appends its records to the primary list of the same index, then empties it.
void SpriteFlushListArrayA();

}  // namespace korvend::sprites
