#pragma once
// What the renderer registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::render {

std::span<const GuestFunctionDef> RenderGuestFunctions();
std::span<GuestGlobalBase* const> RenderGuestGlobals();

}  // namespace korvend::render
