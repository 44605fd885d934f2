#pragma once
// The sound instances that use a table set or a definition: the walks over
// every instance of every registered sound context. The handles bound to a
// set are detached by DetachBankFromHandles (objects/bank_sound_handles.h).

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Detaches (instance slot DetachSlot) every row slot whose table is the set.
void ForEachItemUsingValue(uint32_t set);
// Unbinds every instance whose definition comes from the set.
void ForEachMatchingItem(uint32_t set);
// Unbinds every instance bound to the definition.
void ForEachBoundItem(uint32_t definition);

std::span<const GuestFunctionDef> TableSetUserGuestFunctions();

}  // namespace korvend::soundengine
