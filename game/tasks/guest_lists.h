#pragma once
// What the task manager and the shared game services registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::tasks {

std::span<const GuestFunctionDef> TaskGuestFunctions();
std::span<GuestGlobalBase* const> TaskGuestGlobals();

}  // namespace korvend::tasks
