#pragma once
// The overlay effect's random picks among three or four effect codes.
//
// Built only as far as the player's roster display needs: the overlay
// effect does not exist yet, so each start is recorded (the last 64).

#include <cstdint>
#include <vector>

namespace korvend::camera {

struct OverlayEffectStart {
  uint32_t codes[4];  // the fourth is 0 for a pick among three
  uint32_t count;     // 3 or 4
};

void StartOverlayEffectRandomB(uint32_t a, uint32_t b, uint32_t c);
void StartOverlayEffectRandomC(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

// Oldest first.
std::vector<OverlayEffectStart> GetOverlayEffectStarts();
void ClearOverlayEffectStarts();

}  // namespace korvend::camera
