#pragma once
// What the score area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::score {

std::span<const GuestFunctionDef> ScoreGuestFunctions();
std::span<GuestGlobalBase* const> ScoreGuestGlobals();

}  // namespace korvend::score
