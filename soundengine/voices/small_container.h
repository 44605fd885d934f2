#pragma once
// The base class of the engine's small containers (the voice bank, the
// engine voice pool): their deleting destructors store its table last.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Stores the base table; frees 12 bytes when bit 0 of the flags is set.
uint32_t DeleteSmallContainer(uint32_t object, uint32_t flags);
uint32_t SmallContainerTable();

std::span<const GuestFunctionDef> SmallContainerGuestFunctions();
std::span<GuestGlobalBase* const> SmallContainerGuestGlobals();

}  // namespace korvend::soundengine
