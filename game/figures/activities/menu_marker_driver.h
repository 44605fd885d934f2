#pragma once
// The marker board while the front end is in mode 3: every marker shown
// with its own node, the centre playing the final animation of the marker
// the menu result selects, and following the selection when it changes.

#include <cstdint>

namespace korvend::figures {

// A menu result outside the selection table, or a selection outside the
// 32 markers, leaves the board as it is (logged once).
void UpdateActivityMarkersMenu(uint32_t body);

}  // namespace korvend::figures
