#pragma once
// What the views area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::views {

std::span<const GuestFunctionDef> ViewsGuestFunctions();
std::span<GuestGlobalBase* const> ViewsGuestGlobals();

}  // namespace korvend::views
