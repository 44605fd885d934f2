#pragma once
// The merge of a layer entry back into the frame by depth.

#include <cstdint>

namespace korvend::screen_effects {

// The game's MergeRenderTargetLayer: one quad over the base target's size
// (or the display's) with the layer's colour and depth on units 0 and 1 and
// entry 0's colour and depth on units 2 and 3, drawn through the two
// built-in programs into the frame buffer bound now. Nothing for 0.
void CompositeRenderTargetEntry(uint32_t layer);

}  // namespace korvend::screen_effects
