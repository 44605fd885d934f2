#pragma once
// What the matrix stack and the maths helpers register in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::math {

std::span<GuestGlobalBase* const> MathGuestGlobals();
std::span<const GuestFunctionDef> MathGuestFunctions();

}  // namespace korvend::math
