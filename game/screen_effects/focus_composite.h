#pragma once
// The second half of the focus (kind 5): after DrawDepthBlurRequest filled
// the lookup row of this task pass's parity, two blurred copies of the
// source and one five-stage pass into the frame that mixes the sharp image
// towards them by the row's value at each pixel's depth.

#include <cstdint>

namespace korvend::screen_effects {

// The game also calls it DrawFocusComposite. Entries 3 and 4 hold the two
// blurred copies afterwards (5 and 6 an intermediate pass); the frame is
// presented.
void ComposeDepthBlurPass(uint32_t work, uint32_t entry);

}  // namespace korvend::screen_effects
