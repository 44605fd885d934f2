#pragma once
// What the application core registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::core {

std::span<const GuestFunctionDef> CoreGuestFunctions();
std::span<GuestGlobalBase* const> CoreGuestGlobals();

}  // namespace korvend::core
