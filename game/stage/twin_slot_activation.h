#pragma once
// The start of a player's twin slot at its stage set-up and the refill of
// its second launcher at a restart.
//
// Built only as far as the player routines need: the twin-slot task does
// not exist yet, so every call is refused (0, the slot is missing) and kept
// for whoever checks what the player asked for.

#include <cstdint>
#include <cstddef>
#include <vector>

namespace korvend::stage {

uint32_t ActivateTwinSlot(int32_t index);
uint32_t TriggerTwinSlotEvent(int32_t index, int32_t amount);

struct TwinSlotCall {
  enum class Kind { kActivate, kTrigger };
  Kind kind;
  int32_t index;
  int32_t amount;  // 0 for an activation
  bool operator==(const TwinSlotCall&) const = default;
};
// The calls since the last clear (at most 256).
const std::vector<TwinSlotCall>& GetTwinSlotCalls();
void ClearTwinSlotCalls();

}  // namespace korvend::stage
