#pragma once
// The sound engine's guest functions and globals, for the function table
// and the global registry.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::soundengine {

std::span<const GuestFunctionDef> SoundEngineGuestFunctions();
std::span<GuestGlobalBase* const> SoundEngineGuestGlobals();

}  // namespace korvend::soundengine
