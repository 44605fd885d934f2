// The running mode's time windows and the script's event codes.

#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/layer_skip_keys.h"

#include <cstring>

namespace korvend::scene {

uint32_t FindModeTimeWindow(int32_t mode, uint32_t dest, float t) {
  if (dest == 0u || mode < 0 || mode >= kModeWindowModes) return 0;
  const ModeWindowEntry& entry = ModeWindowTable->modes[mode];
  const int32_t count = entry.count;
  for (int32_t i = 0; i < count; ++i) {
    const ModeTimeWindow& window = *GuestRecord<ModeTimeWindow>(entry.windows + sizeof(ModeTimeWindow) * static_cast<uint32_t>(i));
    // A negative start ends the list before count is reached; windows behind it are not looked at.
    if (window.start < *math::kZero) return 0;
    // Where windows overlap the first one wins, and a NaN t matches none.
    if (t >= window.start && t <= window.end) {
      std::memcpy(GuestRecord<uint8_t>(dest), &window, sizeof(window));
      return 1;
    }
  }
  return 0;
}

uint32_t LookupLayerEventCode(int32_t n) {
  uint32_t index = static_cast<uint32_t>(n);
  if (n < 0) {
    index = 0;
  } else if (index > 10u) {
    // The last entry takes everything above 10: n = 10 stays 10, 11 and 50 both give 11, and -3
    // gives 0.
    index = 11;
  }
  return (*LayerEventCodes)[index];
}

}  // namespace korvend::scene
