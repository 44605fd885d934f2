#pragma once
// What the front-end code registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::ui {

std::span<const GuestFunctionDef> UiGuestFunctions();
std::span<GuestGlobalBase* const> UiGuestGlobals();
// The options front end's (options_guest_lists.cpp).
std::span<const GuestFunctionDef> OptionsGuestFunctions();
std::span<GuestGlobalBase* const> OptionsGuestGlobals();

}  // namespace korvend::ui
