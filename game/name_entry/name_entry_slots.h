#pragma once
// The scene-object slots' creation and changes of one update frame.

#include "game/name_entry/name_entry_task.h"

namespace korvend::name_entry {

// Slots 11, 12, 6, 7, 8, 5, 3, 1 and 4, in this order.
void UpdateNameEntrySlots(NameEntryPtr work);

}  // namespace korvend::name_entry
