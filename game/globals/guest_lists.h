#pragma once
// What the global initialisation registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::globals {

std::span<GuestGlobalBase* const> GlobalsGuestGlobals();
std::span<const GuestFunctionDef> GlobalsGuestFunctions();

}  // namespace korvend::globals
