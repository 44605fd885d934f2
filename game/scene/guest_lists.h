#pragma once
// What the scene area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::scene {

std::span<const GuestFunctionDef> SceneGuestFunctions();
std::span<GuestGlobalBase* const> SceneGuestGlobals();

}  // namespace korvend::scene
