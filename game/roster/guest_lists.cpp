/*
 * Lists the roster functions and globals to be registered with the guest image. Both accessors
 * return views of static arrays, so callers own nothing and may keep the span.
 */
#include "game/roster/guest_lists.h"

#include "game/roster/roster.h"
#include "game/roster/roster_record.h"

namespace korvend::roster {

// Pairs guest addresses with the native functions that stand behind them. A row must name the
// address belonging to its function, since nothing here checks the match. Some accessors declared
// in roster.h, such as RosterEntryWord and RosterNotify, have no row.
std::span<const GuestFunctionDef> RosterGuestFunctions() {
  // Static because the returned span only points at the rows; a plain local array would be gone on
  // return. Rows run in ascending address order.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821E3A50, RosterStateOpen),
      GUEST_FUNCTION_AT(0x821E3AB0, RosterSetWorkByte),
      GUEST_FUNCTION_AT(0x821E3AF0, RosterIsFinalPhase),
      GUEST_FUNCTION_AT(0x821E3B70, RosterGetModeByte),
      GUEST_FUNCTION_AT(0x821E3BB0, RosterGetTimeBase),
      GUEST_FUNCTION_AT(0x821E3C18, RosterGetStateWord),
      GUEST_FUNCTION_AT(0x821E3CA8, RosterSetFlags),
      GUEST_FUNCTION_AT(0x821E3D10, RosterClearFlags),
      GUEST_FUNCTION_AT(0x821E3D58, RosterTestFlags),
      GUEST_FUNCTION_AT(0x821E3DB8, RosterHasFlags),
      GUEST_FUNCTION_AT(0x821E3E90, RosterSetAuxFlags),
      GUEST_FUNCTION_AT(0x821E3EF8, RosterClearAuxFlags),
      GUEST_FUNCTION_AT(0x821E3F40, RosterHasAuxFlags),
      GUEST_FUNCTION_AT(0x821E4018, RosterSetDeadline),
      GUEST_FUNCTION_AT(0x821E4090, RosterGetDeadline),
      GUEST_FUNCTION_AT(0x821E40D8, RosterAddToCounter),
      GUEST_FUNCTION_AT(0x821E4158, RosterGetCounterGain),
      GUEST_FUNCTION_AT(0x821E41D8, RosterSetExtraFlags),
      GUEST_FUNCTION_AT(0x821E4240, RosterEntryGetWord),
      GUEST_FUNCTION_AT(0x821E4290, RosterEntryLowNibble),
      GUEST_FUNCTION_AT(0x821E42E0, RosterEntryHighNibble),
      GUEST_FUNCTION_AT(0x821E4330, RosterEntryFloatByKind),
      GUEST_FUNCTION_AT(0x821E43C8, RosterEntryByteD),
      GUEST_FUNCTION_AT(0x821E4468, RosterEntryByteE),
      GUEST_FUNCTION_AT(0x821E44B8, RosterEntryByteB),
      GUEST_FUNCTION_AT(0x821E4560, RosterEntryByteC),
      GUEST_FUNCTION_AT(0x821E4738, RosterEntryCopyVector),
      GUEST_FUNCTION_AT(0x821E4828, RosterEntryGetFloat),
      GUEST_FUNCTION_AT(0x821E4918, RosterCopyEntryName),
      GUEST_FUNCTION_AT(0x821E49E0, RosterSetByteFlag),
      GUEST_FUNCTION_AT(0x821E4A38, RosterGetByteFlag),
      GUEST_FUNCTION_AT(0x821E4A80, RosterResetTimer),
      GUEST_FUNCTION_AT(0x821E4BE0, RosterMatchTimer),
      GUEST_FUNCTION_AT(0x821E4CA0, RosterCheckGate),
      GUEST_FUNCTION_AT(0x821E4D10, RosterFlagGate),
  };
  // The span takes its length from the array, so a new row needs no count changed.
  return functions;
}

// The pointers in the span are const but the globals behind them are not, so a caller can change a
// global yet not swap it for another.
std::span<GuestGlobalBase* const> RosterGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gRosterReadyCount,
      &gRosterEntryCount,
      &gRosterTimeBase,
  };
  return globals;
}

}  // namespace korvend::roster
