#pragma once
// A roster task in its final phase with the gate open: the roster and its
// other entry (1, current) carry flag 8, and two entries are listed and
// ready. The tests fill in entry 1's own values.

#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::player {

// Null when no task record is free.
inline roster::RosterRecord* OpenFinalRoster() {
  if (!tasks::CreateTask(roster::kRosterTaskId, sizeof(roster::RosterRecord), 6)) return nullptr;
  auto* r = GuestRecord<roster::RosterRecord>(tasks::FindTaskWorkArea(roster::kRosterTaskId));
  std::memset(static_cast<void*>(r), 0, sizeof(*r));
  r->phase = roster::kRosterFinalPhase;
  r->final_word = 1u;
  r->final_flag = 1;
  r->flags = 0x8u;
  r->current_index = 1;
  r->entries[1].flags = 0x8u;
  *roster::gRosterEntryCount = 2;
  *roster::gRosterReadyCount = 2;
  return r;
}

}  // namespace korvend::player
