#pragma once
// What the stage area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::stage {

std::span<const GuestFunctionDef> StageGuestFunctions();
std::span<GuestGlobalBase* const> StageGuestGlobals();

}  // namespace korvend::stage
