#pragma once
// What the game audio front end registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::audio {

std::span<const GuestFunctionDef> AudioGuestFunctions();
std::span<GuestGlobalBase* const> AudioGuestGlobals();

}  // namespace korvend::audio
