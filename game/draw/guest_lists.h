#pragma once
// What the draw path registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::draw {

std::span<const GuestFunctionDef> DrawGuestFunctions();
std::span<GuestGlobalBase* const> DrawGuestGlobals();

}  // namespace korvend::draw
