#pragma once
// The second launcher's stock on screen: a row of ten-shot and single-shot
// icons, a flash object where a shot has just used an icon up and, in the
// status mode, a looping marker instead of the row.

#include "game/stage/twin_slot_records.h"

#include <cstdint>

namespace korvend::stage {

inline constexpr uint32_t kStatusMarkerModel = 0x2000F;
inline constexpr uint32_t kLooping = 0x10000;
inline constexpr uint32_t kIconDrawFlags = 0x10000;

// After the launcher's own update; ends the multi-fire flag's one update.
void UpdateLauncherDisplay(SlotLauncher& launcher);
void DrawLauncherDisplay(SlotLauncher& launcher);

}  // namespace korvend::stage
