#pragma once
// Stopping sound effects: one effect slot, the slots playing a cue (and the
// cue's pending requests), and every effect slot. A stopped slot's chain is
// released: its unheld voices return to the pool, held ones stay detached.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::audio {

// 1 for a non-zero slot, which is stopped (its object too when inactive).
uint32_t StopEffectSlot(uint32_t player, uint32_t slot);
// Stops every active slot but, for a stop-all word of 0, the persistent ones,
// which keep playing with their chains released.
void StopAllSoundEffects(uint32_t player, int32_t stop_all);
// The number of active slots playing `cue` that were stopped; the cue's
// pending requests are dropped too.
uint32_t StopEffectsOfCue(int32_t cue);

std::span<const GuestFunctionDef> EffectStopGuestFunctions();

}  // namespace korvend::audio
