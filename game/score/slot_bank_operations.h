#pragma once
// How gameplay steers the shadow slot bank: the current slot (the mode) and
// the sprite pass bits that follow it, a slot's target, the size asked of
// every slot, the soft shadow's enable, slot and receiver-plane height, and
// a stack of 16 saved modes and targets. Without a bank every call does
// nothing and the mode reads as no slot (255).

#include <cstdint>

namespace korvend::score {

// The low 8 bits of the mode; 255 without a bank.
uint32_t GetSlotBankMode();
// Modes 0..2 also activate their slot; the sprite pass bits 0x20, 0x40 and
// 0x80 follow the mode.
void SetSlotBankMode(int32_t mode);
// The mode, then for a slot mode the target (three floats at `target`),
// used once by the slot's next capture.
void SetSlotBankSlot(int32_t mode, uint32_t target);
// Saves the mode and its slot's target. Past 16 saves a push only counts
// (logged once), so that the 16 saved states come back in order.
void SaveSlotBankRequest();
// Saves, then sets the mode.
void PushSlotBankRequest(int32_t slot);
// Saves, then sets the mode and its target.
void RefreshSlotBank(int32_t mode, uint32_t target);
// Restores the last saved state; a pop of a push that saved nothing
// restores nothing, and a pop of an empty stack does nothing (logged).
void PopSlotBankRequest();

void SetSlotBankEnabled(uint8_t enable);
// Slots 0..2 are selected; any other value turns the soft shadow off.
void SelectSlotBankSlot(int32_t slot);
void SetSlotBankLevel(float height);
// The size every slot asks for.
void SetSlotBankSlotValues(int32_t size);

}  // namespace korvend::score
