#pragma once
// Task 31's roster zeroed and in its final phase: two entries listed and
// ready, the final word and flag set. Tests add the flags and entries they
// need.

#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::test {

// Null when no task record is free.
inline roster::RosterRecord* StartFinalRoster() {
  if (!tasks::CreateTask(roster::kRosterTaskId, sizeof(roster::RosterRecord), 6)) return nullptr;
  auto* r = GuestRecord<roster::RosterRecord>(tasks::FindTaskWorkArea(roster::kRosterTaskId));
  std::memset(static_cast<void*>(r), 0, sizeof(*r));
  *roster::gRosterEntryCount = 2;
  *roster::gRosterReadyCount = 2;
  r->phase = roster::kRosterFinalPhase;
  r->final_word = 1u;
  r->final_flag = 1;
  return r;
}

}  // namespace korvend::test
