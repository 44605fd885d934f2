#pragma once
// What the effects area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::effects {

std::span<const GuestFunctionDef> EffectsGuestFunctions();
std::span<GuestGlobalBase* const> EffectsGuestGlobals();

}  // namespace korvend::effects
