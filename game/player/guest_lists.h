#pragma once
// What the player area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::player {

std::span<const GuestFunctionDef> PlayerGuestFunctions();
std::span<GuestGlobalBase* const> PlayerGuestGlobals();

}  // namespace korvend::player
