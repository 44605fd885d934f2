#pragma once
// What the controller polling registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::core {

std::span<const GuestFunctionDef> ControllerGuestFunctions();
std::span<GuestGlobalBase* const> ControllerGuestGlobals();

}  // namespace korvend::core
