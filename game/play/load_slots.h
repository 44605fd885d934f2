#pragma once
// The load slots of the objective and transform slots' module.
//
// Built only as far as the game's shutdown needs: the table of load slots
// does not exist yet, so a release has no reference to drop.

#include <cstdint>

namespace korvend::play {

// Drops one reference of the slot; the last cancels its load request.
void ReleaseLoadSlotForward(int32_t slot);

}  // namespace korvend::play
