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
// The entry selection, the ranking screen and the choice prompt's
// (selection_guest_lists.cpp).
std::span<const GuestFunctionDef> SelectionGuestFunctions();
std::span<const GuestFunctionDef> PauseGuestFunctions();
std::span<GuestGlobalBase* const> PauseGuestGlobals();
std::span<GuestGlobalBase* const> SelectionGuestGlobals();

}  // namespace korvend::ui
