#pragma once
// What the text code registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::text {

std::span<const GuestFunctionDef> TextGuestFunctions();
std::span<GuestGlobalBase* const> TextGuestGlobals();

}  // namespace korvend::text
