#pragma once
// What the stream library registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::streamplayer {

std::span<const GuestFunctionDef> StreamPlayerGuestFunctions();
std::span<GuestGlobalBase* const> StreamPlayerGuestGlobals();

}  // namespace korvend::streamplayer
