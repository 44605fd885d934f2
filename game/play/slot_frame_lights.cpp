#include "game/play/slot_frame_lights.h"

namespace korvend::play {

void UpdateSlotFrameLights(int32_t /*light_key*/) {}

}  // namespace korvend::play
