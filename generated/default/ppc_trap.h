#pragma once
// The host side of the guest's trap instructions (tw, twi, td, tdi): assertion
// and division checks log a warning, the debug-output service logs its text,
// and execution goes on after the trap.

#include "generated/default/guest_cpu_state.h"

#include <cstdint>

namespace korvend {

constexpr uint16_t kTrapCheck = 0;
constexpr uint16_t kTrapDebugPrint = 20;
constexpr uint16_t kTrapAssert = 22;
constexpr uint16_t kTrapSilent = 25;
constexpr uint16_t kTrapDebugPrintAlt = 26;

void ppc_trap(GuestCpuState& state, uint8_t* base, uint16_t type);

}  // namespace korvend
