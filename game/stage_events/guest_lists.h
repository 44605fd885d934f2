#pragma once
// The stage events' registered functions and globals.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::stage_events {

std::span<const GuestFunctionDef> StageEventsGuestFunctions();
std::span<GuestGlobalBase* const> StageEventsGuestGlobals();

}  // namespace korvend::stage_events
