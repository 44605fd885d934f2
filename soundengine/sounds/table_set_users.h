#pragma once
// The sound instances and registration entries that use a table set, in
// their least form: no instance binds a set's definitions and no handle
// registers a set yet, so there is nobody to stop, unbind or detach. The
// instances and the bank handles replace them.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Detaches every instance slot that uses the set: none.
void ForEachItemUsingValue(uint32_t set);
// Unbinds every instance whose definition comes from the set: none.
void ForEachMatchingItem(uint32_t set);
// Detaches the set from every registration entry that refers to it: none.
void DetachTableSet(uint32_t set);

std::span<const GuestFunctionDef> TableSetUserGuestFunctions();

}  // namespace korvend::soundengine
