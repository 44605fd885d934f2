#pragma once
// What the collision block registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::collision {

std::span<const GuestFunctionDef> CollisionGuestFunctions();
std::span<GuestGlobalBase* const> CollisionGuestGlobals();

}  // namespace korvend::collision
