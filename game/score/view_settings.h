#pragma once
// The view settings the start-up chooses from the display mode.
//
// Built only as far as the start-up needs: the view settings record does
// not exist yet, so the clamped mode index is kept and the render target's
// size is the 1280 x 720 of game/play/view_size.h whatever the mode.

#include <cstdint>

namespace korvend::score {

inline constexpr int32_t kDisplayModeCount = 13;  // indexes 0..12

void InitViewSettings(int32_t mode);
// The mode index InitViewSettings kept (0..12).
int32_t GetViewSettingsMode();

}  // namespace korvend::score
