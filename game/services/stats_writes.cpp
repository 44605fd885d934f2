/*
 * Keeps requested writes in a process-wide list and answers the operation poll from two values
 * held beside it. A request touches neither the busy flag nor the result byte, so the poll does
 * not depend on what was queued, and the list grows until a reset.
 */
#include "game/services/stats_writes.h"

#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::services {
namespace {

struct StatsState {
  std::vector<StatsWrite> writes;
  bool busy = false;
  uint8_t result = 0;
};

// Built on first use, so it does not depend on the initialisation order of other globals.
StatsState& State() {
  static StatsState state;
  return state;
}

}  // namespace

void RequestStatsWrite(uint32_t a, uint32_t b, uint32_t c, uint32_t kind, uint32_t e, uint32_t f) {
  State().writes.push_back(StatsWrite{{a, b, c, kind, e, f}});
  VELA_LOG("io", spdlog::level::debug, "stats write of kind {:#x} kept: no online layer", kind);
}

uint32_t GetOnlineOperationResult(uint32_t result) {
  const StatsState& state = State();
  // While busy, the guest byte at `result` is left as it was.
  if (state.busy) return 0;
  if (result != 0) *GuestPtr<uint8_t>(result) = state.result;
  return 1;
}

const std::vector<StatsWrite>& StatsWrites() { return State().writes; }
void SetOnlineOperationBusy(bool busy) { State().busy = busy; }
void SetOnlineOperationResultByte(uint8_t value) { State().result = value; }
void ResetStatsWrites() { State() = StatsState{}; }

}  // namespace korvend::services
