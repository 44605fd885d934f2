/*
 * Resolves the roster through the task manager and keeps its stored index and the global entry
 * count from reaching past the two-entry array. CurrentRosterEntry builds on FindRoster, while
 * WalkedEntryCount reads only the global and needs no roster. No pointer is cached, so each call
 * repeats the task lookup.
 */
#include "game/roster/roster_lookup.h"

#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::roster {

GuestGlobal<be_i32> gRosterReadyCount{"RosterReadyCount", PinnedAt{0x84781E58}};
GuestGlobal<be_i32> gRosterEntryCount{"RosterEntryCount", PinnedAt{0x84781E5C}};
GuestGlobal<be_f32> gRosterTimeBase{"RosterTimeBase", PinnedAt{0x84781E74}};

RosterRecord* FindRoster() {
  const uint32_t area = tasks::FindTaskWorkArea(kRosterTaskId);
  return area ? GuestRecord<RosterRecord>(area) : nullptr;
}

RosterEntry* CurrentRosterEntry() {
  RosterRecord* roster = FindRoster();
  if (!roster) return nullptr;
  const int32_t index = roster->current_index;
  // Valid indexes are 0 and 1; index 2 would start at record offset 344 + 2 * 512 = 1368, past the
  // array.
  if (index < 0 || index >= kRosterEntryCapacity) {
    // A creator that leaves the index outside the record would have every
    // per-entry accessor read past it; answer as without a roster instead.
    static bool logged = false;
    if (!logged) {
      logged = true;
      VELA_LOG("roster", spdlog::level::warn,
               "roster entry index {} is outside the {} entries; answering as without a roster", index,
               kRosterEntryCapacity);
    }
    return nullptr;
  }
  return &roster->entries[index];
}

int32_t WalkedEntryCount() {
  const int32_t count = *gRosterEntryCount;
  // Zero and negative counts pass unchanged, so a loop counting up from 0 does not run; a count of
  // 5 becomes 2.
  if (count <= kRosterEntryCapacity) return count;
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("roster", spdlog::level::warn, "roster entry count {} exceeds the {} entries; only those are tested",
             count, kRosterEntryCapacity);
  }
  return kRosterEntryCapacity;
}

}  // namespace korvend::roster
