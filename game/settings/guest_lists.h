#pragma once
// What the settings code registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::settings {

std::span<const GuestFunctionDef> SettingsGuestFunctions();
std::span<GuestGlobalBase* const> SettingsGuestGlobals();

}  // namespace korvend::settings
