#pragma once
// The result panels of the panel boards and the score rank: the panel
// objects and, while the player's own panel loops, each column's score, two
// tallies, the time as minutes, seconds and hundredths, and three grade
// signs. The time grade is handed to the score board only for the player's
// own column.

#include "game/draw/draw_item.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::figures {

struct ResultTime {
  int32_t minutes;
  int32_t seconds;
  int32_t fraction;
};
// Frames split by the frame rate.
ResultTime SplitResultTime(int32_t frames);

// One player: the player's column on the panel's named parts (wider
// advances), at fixed places where the panel lacks a part.
void DrawActivityResultPanel(uint32_t body);
// The player's column on the panel's parts or fallbacks, without the panel
// object (the score rank's board draws it itself).
void DrawResultPanelItems(uint32_t body, GuestPtr<draw::DrawItem> item);
// Two players side by side; in mode 1 only the player's column.
void DrawActivityResultColumnsC(uint32_t body);
// Two players side by side; in mode 1 both columns' numbers but only the
// player's grade signs; the extra number while the panel is in state 8.
void DrawActivityResultColumnsD(uint32_t body);

}  // namespace korvend::figures
