#pragma once
// What the platform services registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::services {

std::span<const GuestFunctionDef> ServicesGuestFunctions();
std::span<GuestGlobalBase* const> ServicesGuestGlobals();

}  // namespace korvend::services
