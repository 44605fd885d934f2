#pragma once
// Finding the roster and its current entry, shared by the accessors.

#include "game/roster/roster_record.h"

namespace korvend::roster {

// Task 31's work area, looked up afresh; null when the task does not exist.
RosterRecord* FindRoster();
// The entry the current index (+340) names; null without a roster or when the
// index lies outside the two entries (logged once).
RosterEntry* CurrentRosterEntry();
// How many entries the walks over entries visit: the entry count, cut to the
// two the record holds (logged once when it is cut).
int32_t WalkedEntryCount();

}  // namespace korvend::roster
