/*
 * Records each twin slot request in one process-wide list and answers 0, so callers see a missing
 * slot.
 */
#include "game/stage/twin_slot_activation.h"

namespace korvend::stage {
namespace {

constexpr size_t kKeptCalls = 256;
std::vector<TwinSlotCall> gCalls;

// Past 256 entries new calls are dropped and the oldest stay, until the list is cleared.
uint32_t Keep(const TwinSlotCall& call) {
  if (gCalls.size() < kKeptCalls) gCalls.push_back(call);
  return 0;
}

}  // namespace

uint32_t ActivateTwinSlot(int32_t index) { return Keep({TwinSlotCall::Kind::kActivate, index, 0}); }

uint32_t TriggerTwinSlotEvent(int32_t index, int32_t amount) {
  return Keep({TwinSlotCall::Kind::kTrigger, index, amount});
}

const std::vector<TwinSlotCall>& GetTwinSlotCalls() { return gCalls; }

void ClearTwinSlotCalls() { gCalls.clear(); }

}  // namespace korvend::stage
