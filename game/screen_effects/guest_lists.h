#pragma once
// What the screen effects register in the title image.

#include <span>

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

namespace korvend::screen_effects {

std::span<const GuestFunctionDef> ScreenEffectsGuestFunctions();
std::span<GuestGlobalBase* const> ScreenEffectsGuestGlobals();

}  // namespace korvend::screen_effects
