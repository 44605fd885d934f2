#pragma once
// The score-board slots' one-frame lights. The slots are not built yet, so
// no slot asks for a light and the update lights nothing.

#include <cstdint>

namespace korvend::play {

// Once a frame, with the current parameter set's light key.
void UpdateSlotFrameLights(int32_t light_key);

}  // namespace korvend::play
