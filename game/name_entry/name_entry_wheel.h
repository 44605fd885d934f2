#pragma once
// The character wheel: reading the moves and selections of pad 0 and the
// sources, and turning the displayed position towards the target.

#include "game/name_entry/name_entry_task.h"
#include "game/tasks/pad_input.h"

#include <cstdint>

namespace korvend::name_entry {

// The first index of c among the wheel's 57 characters, 0 when absent.
int32_t WheelIndexOf(uint8_t c);
// Index moved by one with the wheel's wrap: -1 gives 56, 57 gives 0.
int32_t WrapWheelIndex(int32_t index);
// +1 or -1, whichever turns from `position` to `end` the shorter way.
int32_t ShorterWayTo(int32_t end, int32_t position);

// In the entry state with the wheel at rest.
void ReadWheelMoves(NameEntryTask& w, const tasks::PadInput& pad);
// In the entry state: delete, append or end.
void ReadSelection(NameEntryTask& w, const tasks::PadInput& pad);
// Every state, while position and target differ.
void TurnWheel(NameEntryTask& w);

}  // namespace korvend::name_entry
