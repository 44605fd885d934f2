#pragma once
// What the game data area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::data {

std::span<const GuestFunctionDef> DataGuestFunctions();
std::span<GuestGlobalBase* const> DataGuestGlobals();

}  // namespace korvend::data
