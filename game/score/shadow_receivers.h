#pragma once
// What the shadow receivers' programs read: the bound slot's depth texture
// on unit 7 with its texture matrix in program matrix 2, the soft shadow (or
// texture 0) on unit 9 with the selected slot's matrix in program matrix 4;
// and the light entry each slot takes its direction from. Without a bank
// nothing is bound or set.

#include <cstdint>

namespace korvend::score {

void BindShadowReceivers();
// Binds slot `mode`'s depth texture for the receivers drawn next; nothing
// for 3 or more, for the slot bound already, or while a soft shadow is
// being built.
void ApplySlotBankMode(uint32_t mode);
// Unbinds units 7 and 9, turns compare mode off and leaves every slot
// inactive until it is asked for again.
void UnbindShadowReceivers();

// Slots 1 and 2 take the entry; slot 0, while the player's slot task (6)
// lives, claims a one-frame light entry that follows `value`'s track at
// |vector A's z|. Slots outside 0..2 are ignored.
void SetSlotLightEntry(int32_t slot, uint32_t value);
// SetSlotLightEntry for slots 0, 1 and 2.
void UpdateSlotFrameLights(int32_t light_key);

}  // namespace korvend::score
