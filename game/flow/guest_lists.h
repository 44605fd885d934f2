#pragma once
// What the game flow registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::flow {

std::span<const GuestFunctionDef> FlowGuestFunctions();
std::span<GuestGlobalBase* const> FlowGuestGlobals();

}  // namespace korvend::flow
