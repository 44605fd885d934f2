#include "generated/default/ppc_trap.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <string_view>

namespace korvend {
namespace {

// The text is read in place: it need not be terminated. `base` is always the
// process's guest memory base, so the shared address helper serves.
std::string_view ServiceText(const GuestCpuState& state) {
  uint32_t address = static_cast<uint32_t>(state.r[3]);
  uint32_t length = static_cast<uint32_t>(state.r[4]) & 0xFFFF;
  return std::string_view(reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address)), length);
}

}  // namespace

void ppc_trap(GuestCpuState& state, uint8_t* /*base*/, uint16_t type) {
  switch (type) {
    case kTrapSilent:
      return;
    case kTrapCheck:
    case kTrapAssert:
      VELA_LOG("cpu", spdlog::level::warn, "tw/td trap hit (type {})", type);
      return;
    case kTrapDebugPrint:
    case kTrapDebugPrintAlt:
      VELA_LOG("cpu", spdlog::level::debug, "(service trap) {}", ServiceText(state));
      return;
    default:
      VELA_LOG("cpu", spdlog::level::warn, "Unknown trap type {}", type);
      return;
  }
}

}  // namespace korvend
