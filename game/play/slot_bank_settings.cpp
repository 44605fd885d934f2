/*
 * Setters write into one shared settings record that readers see through a const reference.
 */
#include "game/play/slot_bank_settings.h"

namespace korvend::play {
namespace {

SlotBankSettings gSettings;

}  // namespace

void SetSlotBankEnabled(uint8_t on) { gSettings.enabled = on; }

void SelectSlotBankSlot(int32_t slot) {
  if (slot >= 0 && slot <= 2) {
    gSettings.selected_slot = slot;
  } else {
    // The selected slot stays as it was, and a later valid slot does not set enabled again.
    gSettings.enabled = 0;
  }
}

void SetSlotBankLevel(float level) { gSettings.level = level; }

const SlotBankSettings& GetSlotBankSettings() { return gSettings; }
void ResetSlotBankSettings() { gSettings = SlotBankSettings{}; }

}  // namespace korvend::play
