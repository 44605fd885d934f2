#pragma once
// The slot bank's slot values and its per-figure requests, as far as the
// loading screen uses them. There is no slot bank yet: the values are kept,
// each refresh pushes a request that records its index and position, and a
// pop drops the last one.

#include <cstdint>
#include <vector>

namespace korvend::play {

void SetSlotBankSlotValues(uint32_t value);
uint32_t GetSlotBankSlotValues();

struct SlotBankRequest {
  int32_t index;
  float position[3];
};

// `position` is the guest address of three floats.
void RefreshSlotBank(int32_t index, uint32_t position);
// Makes `slot` (0..2) current over the saved values: a request of that
// index at no position. The stack holds at most 16; a push past them is
// logged and dropped.
void PushSlotBankRequest(int32_t slot);
// Dropping from an empty stack is logged and changes nothing.
void PopSlotBankRequest();

const std::vector<SlotBankRequest>& GetSlotBankRequests();
void ClearSlotBankRequests();

}  // namespace korvend::play
