#pragma once
// What the sprite packages register in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::sprites {

std::span<const GuestFunctionDef> SpriteGuestFunctions();
std::span<GuestGlobalBase* const> SpriteGuestGlobals();

}  // namespace korvend::sprites
