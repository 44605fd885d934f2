// The roster's tests over every entry but the local one, and the gates
// built on them.

#include "game/roster/roster.h"
#include "game/roster/roster_lookup.h"

namespace korvend::roster {
namespace {

// 1 when every other entry's word shares a bit with the mask and at least
// one was tested.
template <be_u32 RosterEntry::*Word>
uint32_t EveryOtherEntryHas(uint32_t mask) {
  const RosterRecord* roster = FindRoster();
  if (!roster || RosterIsFinalPhase() == 0) return 0;
  const int32_t count = WalkedEntryCount();
  const int32_t local = roster->local_index;
  bool tested = false;
  for (int32_t i = 0; i < count; ++i) {
    if (i == local) continue;
    if ((roster->entries[i].*Word & mask) == 0u) return 0;
    tested = true;
  }
  return tested ? 1u : 0u;
}

}  // namespace

uint32_t RosterHasFlags(uint32_t mask) { return EveryOtherEntryHas<&RosterEntry::flags>(mask); }

uint32_t RosterHasAuxFlags(uint32_t mask) { return EveryOtherEntryHas<&RosterEntry::aux_flags>(mask); }

uint32_t RosterCheckGate() {
  if (RosterIsFinalPhase() == 0) return 0;
  if (RosterHasFlags(0x100000) != 0 || RosterHasFlags(0x100) != 0) return 0;
  return RosterHasFlags(0x8);
}

uint32_t RosterFlagGate() {
  if (RosterIsFinalPhase() == 0) return 0;
  if (RosterTestFlags(0x8) == 0) return 0;
  return RosterHasFlags(0x8);
}

}  // namespace korvend::roster
