#pragma once
// The game-state module's colour setters of the frame draw state.

#include <cstdint>

namespace korvend::flow {

// The current drawing colour from a packed 0xAARRGGBB word.
void SetDrawColorPacked(uint32_t colour);

}  // namespace korvend::flow
