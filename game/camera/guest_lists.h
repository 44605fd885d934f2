#pragma once
// What the camera area registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::camera {

std::span<const GuestFunctionDef> CameraGuestFunctions();
std::span<GuestGlobalBase* const> CameraGuestGlobals();

}  // namespace korvend::camera
