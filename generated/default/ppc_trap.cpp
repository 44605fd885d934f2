#include "generated/default/ppc_trap.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <string_view>

namespace korvend {
namespace {

spdlog::logger* CpuLogger() {
  static const int category = vela::RegisterLogCategory("cpu");
  return vela::GetLoggerRaw(category);
}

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
    case kTrapAssert: {
      spdlog::logger* log = CpuLogger();
      if (log && log->should_log(spdlog::level::warn)) log->warn("tw/td trap hit (type {})", type);
      return;
    }
    case kTrapDebugPrint:
    case kTrapDebugPrintAlt: {
      spdlog::logger* log = CpuLogger();
      if (log && log->should_log(spdlog::level::debug)) log->debug("(service trap) {}", ServiceText(state));
      return;
    }
    default: {
      spdlog::logger* log = CpuLogger();
      if (log && log->should_log(spdlog::level::warn)) log->warn("Unknown trap type {}", type);
      return;
    }
  }
}

}  // namespace korvend
