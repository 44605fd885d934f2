#pragma once
// What the stage events' presentations register in the title image: task
// 46's draw handler and the presentations' image constants.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::stage_events {

std::span<const GuestFunctionDef> StageEventShowGuestFunctions();
std::span<GuestGlobalBase* const> StageEventShowGuestGlobals();

}  // namespace korvend::stage_events
