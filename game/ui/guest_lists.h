#pragma once
// What the front-end code registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::ui {

std::span<const GuestFunctionDef> UiGuestFunctions();
std::span<GuestGlobalBase* const> UiGuestGlobals();

}  // namespace korvend::ui
