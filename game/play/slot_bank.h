#pragma once
// The slot bank's mode byte, which queued draws record and the sprite
// drawing applies.

#include <cstdint>

namespace korvend::play {

// The low 8 bits of the slot bank's mode word. There is no slot bank yet, so
// this is always 0.
uint32_t GetSlotBankMode();

// Switches the renderer's bank state for modes 0..2 that differ from the
// current one. There is no bank state yet, so the call is only counted.
void ApplySlotBankMode(uint32_t mode);

struct SlotBankModeCalls {
  uint32_t count = 0;
  uint32_t last_mode = 0;
};
const SlotBankModeCalls& GetSlotBankModeCalls();
void ClearSlotBankModeCalls();

}  // namespace korvend::play
