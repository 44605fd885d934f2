#pragma once
// What the object pool's area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::object_pool {

std::span<const GuestFunctionDef> ObjectPoolGuestFunctions();
std::span<GuestGlobalBase* const> ObjectPoolGuestGlobals();

}  // namespace korvend::object_pool
