#pragma once
// A sound instance's variables, found by name on its variable list.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The first variable on the instance's list whose name (its slot 13) equals
// the text byte for byte; 0 for a null name and when none matches.
uint32_t FindInstanceVariable(uint32_t instance, uint32_t name);

std::span<const GuestFunctionDef> InstanceVariableGuestFunctions();

}  // namespace korvend::soundengine
