#pragma once
// What the memory system registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::core {

std::span<const GuestFunctionDef> MemoryGuestFunctions();
std::span<GuestGlobalBase* const> MemoryGuestGlobals();

}  // namespace korvend::core
