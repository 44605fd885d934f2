#pragma once
// What the shadow slot bank and task 'SDCL' register in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::score {

std::span<const GuestFunctionDef> ShadowGuestFunctions();
std::span<GuestGlobalBase* const> ShadowGuestGlobals();

}  // namespace korvend::score
