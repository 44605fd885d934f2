#pragma once
// What the roster area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::roster {

std::span<const GuestFunctionDef> RosterGuestFunctions();
std::span<GuestGlobalBase* const> RosterGuestGlobals();

}  // namespace korvend::roster
