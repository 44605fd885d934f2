#pragma once
// What the figures area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::figures {

std::span<const GuestFunctionDef> FiguresGuestFunctions();
std::span<GuestGlobalBase* const> FiguresGuestGlobals();

}  // namespace korvend::figures
