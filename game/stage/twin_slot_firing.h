#pragma once
// Whether a player's launcher fired this frame.
//
// Built only as far as the player's model-instance update needs: the twin
// slots do not exist yet, so no launcher fires unless a test says so.

#include <cstdint>

namespace korvend::stage {

uint32_t IsTwinSlotFiring(int32_t index, int32_t launcher);
void SetTwinSlotFiring(uint32_t on);

}  // namespace korvend::stage
