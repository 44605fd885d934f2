#pragma once
// The slot bank's enable byte, selected slot and level, which the scene
// layer's modes set. There is no slot bank yet: the settings are kept here
// for it to take over.

#include <cstdint>

namespace korvend::play {

struct SlotBankSettings {
  uint8_t enabled = 0;
  int32_t selected_slot = 0;
  float level = 0.0f;
};

void SetSlotBankEnabled(uint8_t on);
// Slots 0..2 are selected; any other value switches the bank off.
void SelectSlotBankSlot(int32_t slot);
void SetSlotBankLevel(float level);

const SlotBankSettings& GetSlotBankSettings();
void ResetSlotBankSettings();

}  // namespace korvend::play
