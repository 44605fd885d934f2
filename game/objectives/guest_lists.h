#pragma once
// What the objective slots register in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::objectives {

std::span<const GuestFunctionDef> ObjectivesGuestFunctions();
std::span<GuestGlobalBase* const> ObjectivesGuestGlobals();

}  // namespace korvend::objectives
