#pragma once
// The sprite callback that draws an effect marker (the loading screen's hold
// marker) from its parameter record.
//
// Built only as far as today's callers need: the overlay effect that draws
// it does not exist yet, so the callback draws nothing; its calls are
// counted for tests.

#include <cstdint>

namespace korvend::play {

void DrawOverlayMarkerSprite(uint32_t params);
uint32_t OverlayMarkerSpriteCalls();

}  // namespace korvend::play
