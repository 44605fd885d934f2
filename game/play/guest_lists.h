#pragma once
// What the play area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::play {

std::span<const GuestFunctionDef> PlayGuestFunctions();
std::span<GuestGlobalBase* const> PlayGuestGlobals();

}  // namespace korvend::play
