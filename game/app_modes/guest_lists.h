#pragma once
// What the application modes register in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::app_modes {

std::span<const GuestFunctionDef> AppModesGuestFunctions();
std::span<GuestGlobalBase* const> AppModesGuestGlobals();

}  // namespace korvend::app_modes
