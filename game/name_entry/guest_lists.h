#pragma once
// What the name-entry task registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::name_entry {

std::span<const GuestFunctionDef> NameEntryGuestFunctions();
std::span<GuestGlobalBase* const> NameEntryGuestGlobals();

}  // namespace korvend::name_entry
