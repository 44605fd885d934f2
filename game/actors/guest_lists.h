#pragma once

// What the actor pool registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::actors {

std::span<const GuestFunctionDef> ActorsGuestFunctions();
std::span<GuestGlobalBase* const> ActorsGuestGlobals();

}  // namespace korvend::actors
