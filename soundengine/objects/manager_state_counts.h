#pragma once
// A sound manager's per-state voice counters and the plain reads of its
// group and context ids, in their least form: the counters follow the
// voices' state changes and the summary state follows the counters; the
// instance's own state handling replaces it.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

void MoveItemBetweenStateCounts(uint32_t manager, uint32_t oldState, uint32_t newState);
uint32_t GetManagerSlotA(uint32_t manager);  // the voice group
uint32_t GetManagerSlotB(uint32_t manager);  // first context id
uint32_t GetManagerSlotC(uint32_t manager);  // second context id

std::span<const GuestFunctionDef> ManagerStateCountGuestFunctions();

}  // namespace korvend::soundengine
