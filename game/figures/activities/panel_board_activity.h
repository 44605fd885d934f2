#pragma once
// Keys 1 and 2, the panel boards: the marker board of the stage's records
// with the result panels over it. The markers step every pass; the panels
// only once the lifetime is inside the lead time; the board leaves at the
// end threshold and ends itself at a lifetime of 0, or at once when the
// scene layer's mode falls to 0.

#include <cstdint>

namespace korvend::figures {

// Installs the four handlers: 1, or 0 for a null entry.
uint32_t StartPanelBoardActivity(uint32_t entry);
// Body cleared; player, key, mode, the tally, the lifetime; the side
// objects by mode and player; the leader by the totals in mode 2 (unsigned,
// -1 when equal); the markers set up.
void InitPanelBoardActivity(uint32_t entry);
void UpdatePanelBoardActivity(uint32_t entry);
// Side slots 1, 3, 2, 4 and 5, then the markers and the centre.
void ExitPanelBoardActivity(uint32_t entry);
// The panel by mode (none while the game mask's low bits are set), then
// the markers in draw order and the centre.
void DrawPanelBoardActivity(uint32_t entry);

}  // namespace korvend::figures
