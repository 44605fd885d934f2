/*
 * Raises the debug-print trap on a zeroed register state, text address in r3 and length in r4;
 * null prints nothing.
 */
#include "platform/xapi/debug_output.h"

#include "generated/default/guest_string.h"
#include "generated/default/ppc_trap.h"
#include "platform/runtime/guest_memory.h"

namespace korvend::xapi {

void OutputDebugStringA(uint32_t text) {
  if (text == 0) return;
  GuestCpuState state{};
  state.r[3] = text;
  state.r[4] = ReadGuestString(text).size();
  ppc_trap(state, vela::GuestMemory::Base(), kTrapDebugPrint);
}

}  // namespace korvend::xapi
