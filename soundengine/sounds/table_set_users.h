#pragma once
// The sound instances and registration entries that use a table set or a
// definition: the walks over every instance of every registered sound
// context, and the detach of the registration entries, in its least form
// (no handle registers a set yet, so there is nobody to detach).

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
// Detaches the set from every registration entry that refers to it: none.
void DetachTableSet(uint32_t set);

std::span<const GuestFunctionDef> TableSetUserGuestFunctions();

}  // namespace korvend::soundengine
