#pragma once
// What the model registry registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::models {

std::span<const GuestFunctionDef> ModelsGuestFunctions();
std::span<GuestGlobalBase* const> ModelsGuestGlobals();

}  // namespace korvend::models
