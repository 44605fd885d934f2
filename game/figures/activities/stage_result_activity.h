#pragma once
// Key 0, the stage result: after a short delay the player's panel (both
// players' in the two-player modes) comes up with the stage's numbers,
// leaves when the lifetime falls to the outro lead, and the activity ends
// itself when the lifetime runs out.

#include <cstdint>

namespace korvend::figures {

// Installs the four handlers: 1, or 0 for a null entry.
uint32_t StartStageResultActivity(uint32_t entry);
// Body cleared; player, key, mode, the tally and the preparation.
void InitStageResultActivity(uint32_t entry);
// Countdowns, the panels by mode (none in mode 3 or above), the ending at
// the outro lead, the end bit at a lifetime of 0.
void UpdateStageResultActivity(uint32_t entry);
// Destroys all four panels and the mark: a key marked early leaves none of
// the other player's behind.
void ExitStageResultActivity(uint32_t entry);
// The board by mode; nothing while the game mask's low bits are set.
void DrawStageResultActivity(uint32_t entry);

}  // namespace korvend::figures
