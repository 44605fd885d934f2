#pragma once
// What the node manager registers in the title image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <span>

namespace korvend::nodes {

std::span<const GuestFunctionDef> NodesGuestFunctions();
std::span<GuestGlobalBase* const> NodesGuestGlobals();

}  // namespace korvend::nodes
